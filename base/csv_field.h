#pragma once

#include <string>
#include <string_view>

// A field of the CSV files the programs write (journals, the replay's plan): quoted only when it
// holds a comma, a double quote, CR or LF, its quotes doubled; bytes otherwise kept as they are.
void AppendCsvField(std::string& line, std::string_view field);
