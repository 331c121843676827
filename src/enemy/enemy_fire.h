// The random draws shared by the volleys of spread kinds 3 and 4 and the
// child formations 3 and 4. Each bullet or child takes its draws from
// GameRandom in a fixed order (first, second, and for kind 3 a third for the
// speed); a zero range still takes them, so the random stream never depends
// on the record's steps.
#pragma once

#include <cstdint>

// (first mod floor(|step| x 10)) / 10 degrees, negated when second is odd;
// no turn when the range is 0 (a step below a tenth of a degree).
float RandomSpreadTurn(float step, uint32_t first, uint32_t second);
// 2S + (draw mod floor(S x 250)) / 100 for S >= 0, 2S - (draw mod floor(-S x 250)) / 100
// below; just 2S when the range is 0 (|S| below 0.004).
float RandomSpreadSpeed(float speed, uint32_t draw);
