/*
 * Moves values between a dialog's controls and the caller's variables: into the variables when
 * m_saving is set, otherwise onto the controls. The first field to fail gets the message and the
 * focus and sets m_failed, after which the remaining calls do nothing. Variables read before that
 * keep their new values.
 */
#include "ui/win32_data_exchange.h"

#include <string>

#include "base/scan_integer.h"
#include "ui/win32_controls.h"

namespace {
constexpr const char* kMessageTitle = "Vorkaple";
constexpr std::size_t kIntegerScanChars = 63;
}  // namespace

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthA(window);
  // One character more than the text, for the terminator GetWindowTextA writes. The reported
  // length may exceed the text's, so the string is cut to what was copied.
  std::string text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, '\0');
  const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

void DataExchange::Fail(int id, const std::string& message) {
  m_failed = true;
  if (m_report) {
    m_report(message);
  } else {
    MessageBoxA(m_dialog, message.c_str(), kMessageTitle, MB_OK | MB_ICONWARNING);
  }
  HWND control = Control(id);
  // Comes after the message, with the whole text selected so that typing replaces it.
  SetFocus(control);
  SendMessageA(control, EM_SETSEL, 0, -1);
}

void DataExchange::Text(int id, std::string& value) {
  if (m_failed) return;
  if (m_saving) {
    value = WindowText(Control(id));
  } else {
    SetWindowTextA(Control(id), value.c_str());
  }
}

void DataExchange::Int(int id, int& value) {
  if (m_failed) return;
  if (!m_saving) {
    SetWindowTextA(Control(id), std::to_string(value).c_str());
    return;
  }
  const std::string text = WindowText(Control(id)).substr(0, kIntegerScanChars);
  if (const auto number = ScanInteger(text)) {
    // A text that is no integer leaves value as it was.
    value = *number;
  } else {
    Fail(id, "Please enter an integer.");
  }
}

void DataExchange::Range(int id, int value, int min, int max) {
  // Both limits are allowed. A value being shown is not judged.
  if (m_failed || !m_saving || (value >= min && value <= max)) return;
  Fail(id, "Please enter an integer between " + std::to_string(min) + " and " +
               std::to_string(max) + ".");
}

void DataExchange::Check(int id, int& value) {
  if (m_failed) return;
  if (m_saving) {
    value = IsChecked(Control(id)) ? 1 : 0;
  } else {
    SetChecked(Control(id), value != 0);
  }
}

void DataExchange::ListIndex(int id, int& value) {
  if (m_failed) return;
  if (m_saving) {
    // Gives -1 when nothing is selected.
    value = static_cast<int>(SendMessageA(Control(id), CB_GETCURSEL, 0, 0));
  } else {
    // An index that names no item leaves the list without a selection.
    const auto count = static_cast<int>(SendMessageA(Control(id), CB_GETCOUNT, 0, 0));
    const int index = value >= 0 && value < count ? value : -1;
    SendMessageA(Control(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  }
}

void DataExchange::MaxChars(int id, const std::string& value, int maxChars) {
  if (m_failed) return;
  // EM_LIMITTEXT limits typing but not text set by the program, so the length is checked too. With
  // maxChars 8, eight characters pass and nine fail.
  if (m_saving && value.size() > static_cast<std::size_t>(maxChars)) {
    Fail(id, "Please enter no more than " + std::to_string(maxChars) + " characters.");
    return;
  }
  SendMessageA(Control(id), EM_LIMITTEXT, static_cast<WPARAM>(maxChars), 0);
}
