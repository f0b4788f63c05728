#pragma once

// The least work that loading the installed printer's features can be: each of the two databases that
// a load reads, the capabilities and the constraints, is copied, as every product database is opened
// through a copy of its own, and each table that the load needs is read with one statement. Reading
// fewer rows or fewer columns would leave features, options or rules out, and no copy can be skipped. The
// copies are made and read in the cheapest form that the driver itself uses: one read and one write, and
// opened as files that nothing changes, read through a mapping.
void LoadFeaturesFloor();
