// The straightforward merging, essential and cover stages, kept as the reference that the fast
// stages must agree with.
#pragma once

#include "pipeline.h"

void reference_sklejanie();
void reference_essential();
void reference_pokrycie();

// The three stages above, in place of the fast ones.
stage_table reference_stages();
