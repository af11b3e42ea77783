#pragma once
// Runs of #define lines, object-like or function-like, each with the
// comments on the lines before it, nothing between them (no other
// directive, no code): a macro is expanded where it is used, so the order in
// which a run defines its macros changes nothing. A name defined twice in a
// run fixes both lines (the second may be a redefinition), and the #define
// of the macro that an #ifndef right before the run tests (a guard) stays
// where it is.
#include "carrier/Choice.h"
#include "carrier/Tokens.h"

namespace tessel::carrier {

void AddDefineRuns(const Tokens& tokens, Choices& out);

}  // namespace tessel::carrier
