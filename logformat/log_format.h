#pragma once

#include <string_view>

enum class LogFormat { Neither, Cabrillo, Adif };

// What a log file is, by its content: Cabrillo when its first line with text is START-OF-LOG:;
// else ADIF when it holds <EOH>, <EOR> or a CALL or QSO_DATE field tag ("<CALL:"), in any case;
// else Cabrillo when one of its lines is tagged QSO:; else neither.
LogFormat LogFormatOf(std::string_view text);
