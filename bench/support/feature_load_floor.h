#pragma once

#include <string>

#include "standin/system/installed_printer.h"

// The least work that loading the installed printer's features can be: each of the two databases that
// a load reads, the capabilities and the constraints, is copied, as every product database is opened
// through a copy of its own, and each table that the load needs is read with one statement. Reading
// fewer rows or fewer columns would leave features, options or rules out, and no copy can be skipped;
// each option or row of the tree that has a text of its own is given it from the driver's texts, which
// are loaded as the driver loads them. The rules' conditions are read whole, as every load reads them all
// to find the rules that withdraw options. Each option's record is kept until the load is over, as the driver's
// store keeps one for each option (see LoadOptionsFloor). The copies are made and read in the cheapest
// form that the driver itself uses: one read and one write, and opened as files that nothing changes,
// read through a mapping; one sweep of the temporary folder takes them, as the closes of a load share
// one. Before them come the reads of the spooler and the registry without which no load can know where
// the databases are, or which of their options the printer and its user have chosen (see
// ReadPrinterFacts).
void LoadFeaturesFloor(const standin::InstalledPrinter& printer);

// The least work that loading the options of the installed printer can be: the capabilities database
// copied and read as LoadFeaturesFloor reads it, with the statement of the options alone, and a record of
// the options' layout, empty and then filled with the row's values, made for each row and kept until the
// reading is over, as the driver keeps one for each option that it hands out, with an index that finds each
// by its feature and its id, as the driver's store answers an option asked for by its id. The records take
// the memory that those of the load before gave back, up to as much as the driver keeps.
void LoadOptionsFloor();

// Copies a driver file in one read and one write into a new file that no other can have, as the driver
// copies a database.
void CopyWhole(const std::wstring& source, const standin::Path& copy);
