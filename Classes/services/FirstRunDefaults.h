#pragma once

// Run once per launch, after the first scene is built: writes the defaults of every
// stored setting that has not been written yet, sets a stored games-service sign-in
// state back to "0", and restores the login state and ids, the chosen power-ups and
// the control scheme into the globals. The caller flushes the store afterwards.
void userInformationUserDefaualts();
