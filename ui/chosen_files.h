#pragma once

#include <string>
#include <string_view>
#include <vector>

// The files the system's open-file dialog hands back when several may be chosen: one full path
// ("C:\logs\STN1.adi\0\0"), or the folder followed by the names in it
// ("C:\logs\0STN1.adi\0STN2.adi\0\0"). A name that is a full path itself stays as it is.
std::vector<std::string> SplitChosenFiles(std::string_view buffer);
