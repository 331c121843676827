// The named-attack start. Every boss form after the first opens with a named
// attack: the form is immune while it gets into place, then the announce
// requests the cut-in (the world stands until it has run), its sound and the
// boss's voice and gives the form its defences back. Boss walks into place in
// Boss::BeginNamedAttack (boss.cpp); the other classes walk in their
// own steps and announce once, on arrival.
#pragma once

class BossBase;

// The cut-in is asked for with this value of CutInTimer.
constexpr int kNamedAttackCutIn = 128;

// The announce: CutInTimer := 128, the named-attack sound, boss voice `voice`
// at priority 3 (none for a negative voice), the defences restored.
void AnnounceNamedAttack(BossBase& boss, int voice);

// Boss's named-attack voice: on stage 1 1 in form 1 and 2 in form 2; on any
// other stage (the stage-6 mid-boss) 9; -1 for a form without a named attack.
int BossNamedAttackVoice(int stage, int form);
