#pragma once

#include <string>

#include "data/callsign_list.h"

// Reads "master.scp" in the databases folder (a folder text ending with a path separator) into
// a callsign list by the rules of ParseCallsigns. Where file names tell upper from lower case and
// no file has the exact name, the file whose name matches it ignoring case is read. A file that
// is missing, cannot be opened or does not fit in memory gives an empty list; nothing is
// reported.
CallsignList LoadCallsigns(const std::string& databasesDir);
