#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/action_mix.h"
#include "engine/action_planner.h"
#include "engine/contact_script.h"
#include "engine/monkey_owner.h"
#include "engine/window_system.h"

// One simulated operator bound to one station: it waits until its next action is due, then types
// it into the station's logger window, one character per pass of the timer, and reports each
// change of activity to its owner as a status (MonkeyStatus). What a due time brings, and which
// keys it types, is the plan's (ActionPlanner): a contact, one corrected with Backspace, one
// abandoned, a dupe, or a move to another band or mode.
//
// Times are milliseconds of the run's steady clock. Each action is due one drawn delay after the
// previous one was due, not after it started, so a late pass does not push the actions after it.
//
// A Monkey given a script (ContactScript) draws nothing: each contact is due at its own time after
// Arm, preceded by its band's and mode's lines when the station is on another, and typed as soon
// as it can be when it falls due while another is typed, so none is skipped or typed over
// another. Once the last is typed the Monkey is Finished.
//
// A plain record: run control (engine/run_control.h) reads and resets its fields directly while
// stopping a run. Only the engine and its tests write them.
class Monkey {
 public:
  enum State : int { Idle = 0, Waiting = 1, Typing = 2, Finished = 3 };

  Monkey(MonkeyOwner& owner, WindowSystem& windows, std::string_view stationName);

  // Hands a status of this station to the owner, with the callsign, band or mode of its kind.
  void Report(MonkeyStatusKind kind, std::string_view callsign = {});

  // A run begins with this mix, these tables and this exchange: the present band and mode are
  // unknown, and no callsign has been entered yet.
  void BeginRun(const ActionMix& mix, std::span<const char* const> bands,
                std::span<const char* const> modes, ExchangeKind exchange = ExchangeKind::None);

  // Leaves Idle: draws the delay to the first contact, due that long after nowMs, and reports
  // Started. The run's time, which a serial exchange goes by, counts from nowMs. A scripted
  // Monkey's first contact is due at its own time after nowMs; one with an empty script is
  // Finished at once.
  void Arm(std::int64_t nowMs);

  // True when Waiting and the next contact is due at nowMs.
  bool IsDue(std::int64_t nowMs) const;

  // One pass of the timer: starts the action that is due, or types one pending character.
  void Tick(std::int64_t nowMs);

  // Types one pending character, or notices that the action is over or its logger gone.
  void TypeNextCharacter();

  // Searches the top-level windows for this station's logger; m_hTarget is the first match or 0.
  // A match that may not be typed into (see TakeFoundWindow) leaves 0 and its reason.
  void FindTarget();

  // Takes a window whose title names this station as the target, after checking that it may be
  // typed into: one running above this program is refused, m_hTarget stays 0 and m_refusal says
  // why, so that the Monkey behaves as if no logger were found.
  void TakeFoundWindow(WindowHandle window);

  // No target known, and no refusal.
  void ForgetTarget();

  // True while the live target takes its messages. The first time it does not, reports
  // TargetNotResponding; once it answers again it may be reported again.
  bool TargetResponding();

  // Brings the tag up to date with the station's current name, searching anew if it changed.
  void Retarget(std::string_view stationName);

  // True when a target is known and its window still exists.
  bool HasLiveTarget();

  // Back to rest, dropping anything still to be typed; reports nothing.
  void MakeIdle();

  // The station's name: the tag without its brackets.
  std::string_view StationName() const;

  // Hands a note of what was typed to the owner, under this station's name.
  void NoteTyping(TypingEvent event, std::string_view text);

  // The station name in square brackets, "[STN1]"; the end of the target window's title.
  std::string m_strTag;
  // The owner that draws callsigns and takes statuses; not owned, and not necessarily a dialog.
  MonkeyOwner* m_pDlg;
  WindowSystem* m_pWindows;
  // The logger window typed into, or 0 while none is known; not owned.
  WindowHandle m_hTarget = 0;
  // The characters still to be typed; empty unless Typing.
  std::string m_strPending;
  State m_nState = Idle;
  // When the next action is due. It may lie in the past while typing; an action that falls due
  // then starts right after the one being typed ends. Arm sets it before the Monkey leaves Idle,
  // and in Idle it is never read.
  std::int64_t m_dueMs = 0;
  // When the Monkey was armed: the start of the run's time.
  std::int64_t m_armedMs = 0;
  // The plan of the run's actions, and what it goes by: the station's band and mode, the
  // callsigns entered for dupes.
  ActionPlanner m_plan;
  // The action being typed: all of its keys (m_strPending is their rest), what it is about, and
  // the entry as it stood when a slip was noticed or when it was abandoned.
  PlannedAction m_action;
  // The contacts to type instead of drawn ones; not owned, none for a drawn run. Run control sets
  // it at Start.
  ContactScript* m_script = nullptr;
  // The scripted contact due has begun (its lag is measured), a band or mode line of it typed.
  bool m_scriptedBegun = false;
  ScriptLag m_lag;
  // Why the last search's match was refused; empty when none was.
  std::string m_refusal;
  // TargetNotResponding was reported and the target has not answered since.
  bool m_hungReported = false;

 private:
  void StartAction(std::int64_t nowMs);
  // The scripted contact due begins at nowMs: its lag is measured and reported, once.
  void BeginScripted(std::int64_t nowMs);
  // Takes the scripted contact just begun: the next is due at its time.
  void TakeScripted();
  // Waiting again after an action, or Finished when the script is done.
  void Rest();
  // The notes of an action whose keys have all been posted.
  void EndTyped();
  // Ends the action being typed, whose rest was not delivered, noting it.
  void EndUndelivered();
};

// The tag of a station: its name in square brackets.
std::string MakeTag(std::string_view stationName);
