#pragma once

// One axis of a character's spawn point: a random offset in the first three
// quarters of the world, past its start and `margin` reference units at `scale`.
// The sum is taken as a float and cut.
int spawnCoordinate(int worldSize, int worldStart, float scale, float margin);
