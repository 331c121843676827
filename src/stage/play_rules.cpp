/*
 * Holds the revision that PlayRulesAtLeast tests, starting at the newest.
 */
#include "stage/play_rules.h"

int32_t PlayRulesRevision = kPlayRulesCurrent;
