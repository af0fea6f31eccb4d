// Scenes the benchmarks, the pacing run and the picture tests share.
#pragma once

// Eight ships and every other free slot a live, drawn dust sprite that stays put.
void fillPool();
