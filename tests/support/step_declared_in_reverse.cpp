// The calculation-step framework built so that every step keeps its inputs in the reverse order
// of their declaration. Linked before the design libraries, it takes the place of their own step
// code: whatever reads an input by its place instead of its key or member then reads another
// field.
#define TV_INPUTS_DECLARED_IN_REVERSE
#include "../../src/calc/step.cpp"
