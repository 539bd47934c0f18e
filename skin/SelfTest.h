#pragma once
// The skin's own test, run by ctest: writes a skin into a temporary folder and checks it,
// checks that a rebuild keeps the user's files, and checks that the verifier catches each kind
// of broken picture. Prints one line per check; returns 0 when all of them pass.

namespace skin {

int RunSelfTest();

} // namespace skin
