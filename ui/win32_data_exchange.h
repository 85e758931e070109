#pragma once

#include <windows.h>

#include <functional>
#include <string>

// Where a failed validation's message goes instead of a warning box.
using ValidationReport = std::function<void(const std::string& message)>;

// One pass of a form's data exchange: between each control and its field, in either direction.
// After the first failed validation every later step does nothing, so the fields after the
// control at fault keep their values.
class DataExchange {
 public:
  // A failure's message is shown in a warning box, or handed to report when it is set.
  DataExchange(HWND dialog, bool saveAndValidate, ValidationReport report = {})
      : m_dialog(dialog), m_saving(saveAndValidate), m_report(std::move(report)) {}

  bool Saving() const { return m_saving; }
  bool Failed() const { return m_failed; }

  // The control's whole text.
  void Text(int id, std::string& value);

  // A decimal integer: written with "%d"; read from at most the first 63 characters, with leading
  // white space and a sign allowed and anything after the digits ignored.
  void Int(int id, int& value);

  // On reads, value must lie within [min, max].
  void Range(int id, int value, int min, int max);

  // A check box's state, 1 or 0.
  void Check(int id, int& value);

  // The selected item of a list, -1 for none. Writing an index that names no item leaves none.
  void ListIndex(int id, int& value);

  // On reads, the text must be at most maxChars long; whenever this test passes, the edit control
  // is limited to maxChars so that no more can be typed.
  void MaxChars(int id, const std::string& value, int maxChars);

  // Fails the exchange at control id with a message in the user's words.
  void Fail(int id, const std::string& message);

 private:
  HWND Control(int id) const { return GetDlgItem(m_dialog, id); }

  HWND m_dialog;
  bool m_saving;
  ValidationReport m_report;
  bool m_failed = false;
};

// The whole text of a window, however long.
std::string WindowText(HWND window);
