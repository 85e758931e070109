// The dialog layer's run when the window cannot open: DoModal says so, and why.
#include "ui/win32_dialog.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "ui/resource_ids.h"

namespace {

enum class Init { Completes, Throws, Fails };

class TestDialog : public Dialog {
 public:
  TestDialog(int templateId, Init init) : Dialog(templateId), m_init(init) {}

 private:
  bool OnInitDialog() override {
    // DoModal is expected to turn this into -1 and a failure text that ends with the exception's
    // what().
    if (m_init == Init::Throws) throw std::runtime_error("no memory left");
    if (m_init == Init::Fails) {
      FailToOpen("a control could not be made");
      return false;
    }
    // Posted, not sent, so the close arrives after set-up, once the dialog's message loop runs;
    // DoModal then returns IDCANCEL.
    PostMessageA(m_hWnd, WM_CLOSE, 0, 0);
    return true;
  }
  void DoDataExchange(DataExchange&) override {}

  Init m_init;
};

TEST(DialogTest, AWindowThatCannotOpenSaysWhy) {
  const struct {
    const char* name;
    // 4321 names no dialog template, so Windows reports error 1814, resource name not found, and
    // OnInitDialog is not reached.
    int templateId;
    Init init;
    INT_PTR result;
    const char* failure;
  } cases[] = {
      {"opens", IDD_MAIN, Init::Completes, IDCANCEL, ""},
      {"no template", 4321, Init::Completes, -1,
       "the window or one of its controls could not be made (error 1814)"},
      {"set-up throws", IDD_MAIN, Init::Throws, -1, "its set-up failed: no memory left"},
      {"set-up fails", IDD_MAIN, Init::Fails, -1, "a control could not be made"},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.name);
    TestDialog dialog(row.templateId, row.init);
    // OpenFailure is read after DoModal and is empty when the window opened.
    EXPECT_EQ(dialog.DoModal(), row.result);
    EXPECT_EQ(dialog.OpenFailure(), row.failure);
  }
}

}  // namespace
