// The platform services of the tests: message boxes answered with one button code and remembered,
// and a message pump and a closing query that a test may set; a runner that starts nothing.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "KvWin.h"
#include "MessageBoxFlags.h"
#include "PlatformServices.h"

class FakeServices : public PlatformServices {
 public:
  struct Shown {
    std::string caption, message;
    int flags;
  };
  std::vector<Shown> shown;
  int answer = kIdOk;
  // No pump while empty: the runner then waits as without a window.
  std::function<void(int maxWaitMs)> pump;
  std::function<bool()> closing;

  int MessageBox(const std::string& caption, const std::string& message, int flags) override {
    shown.push_back({caption, message, flags});
    return answer;
  }

  // The dialog of fields, played by steps: each edits the fields and presses OK (ok true) or
  // Cancel. OK is refused while the check gives any reason, as the real dialogs refuse it, and the
  // next step follows; with no step left the dialog is cancelled.
  struct FieldsStep {
    std::function<void(std::vector<TDialogField>&)> edit;
    bool ok;
  };
  std::vector<FieldsStep> fieldsSteps;
  // Each dialog asked for: its caption, the fields it opened with, and the reasons of every OK it
  // refused.
  struct AskedFields {
    std::string caption;
    std::vector<TDialogField> opened;
    std::vector<std::vector<std::string>> refused;
  };
  std::vector<AskedFields> asked;

  bool AskFields(const std::string& caption, std::vector<TDialogField>& fields,
                 const TFieldsCheck& check) override {
    asked.push_back({caption, fields, {}});
    std::vector<TDialogField> editing = fields;
    for (const FieldsStep& step : fieldsSteps) {
      if (step.edit) step.edit(editing);
      if (!step.ok) break;
      const std::vector<std::string> reasons = check(editing);
      bool accepted = true;
      for (const std::string& reason : reasons)
        if (!reason.empty()) accepted = false;
      if (accepted) {
        fieldsSteps.clear();
        fields = editing;
        return true;
      }
      asked.back().refused.push_back(reasons);
    }
    fieldsSteps.clear();
    return false;
  }
  bool HasMessagePump() const override { return static_cast<bool>(pump); }
  void PumpMessages(int maxWaitMs) override {
    if (pump) pump(maxWaitMs);
  }
  bool Closing() const override { return closing && closing(); }

  // The messages alone, in order.
  std::vector<std::string> Messages() const {
    std::vector<std::string> out;
    for (const Shown& s : shown) out.push_back(s.message);
    return out;
  }
};

// A runner that starts nothing: it records each call and lets the test act as the program would
// (write the page files, say) and tell how it ended.
class FakeRunner : public TProcessRunner {
 public:
  struct Call {
    std::string program, parameters;
  };
  std::vector<Call> opened;
  std::vector<Call> ran;
  // What the program does; without one it ends at once with status 0.
  std::function<TProcessResult(const std::string& program, const std::string& parameters)> program;

  void Open(const std::string& name, const std::string& parameters, int /*showMode*/) override {
    opened.push_back({name, parameters});
  }
  TProcessResult RunAndWait(const std::string& name, const std::string& parameters) override {
    ran.push_back({name, parameters});
    if (program) return program(name, parameters);
    TProcessResult ended;
    ended.Started = true;
    ended.ExitStatus = 0;
    return ended;
  }
};
