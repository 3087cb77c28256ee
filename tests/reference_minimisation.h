// The straightforward merging, essential and cover stages, kept as the reference that the fast
// stages must agree with.
#pragma once

void reference_sklejanie();
void reference_essential();
void reference_pokrycie();
