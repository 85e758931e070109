/*
 * Builds the help window's argument list as one string, with a tab between each argument and its
 * description. The upper limit of --monkeys comes from kMaxMonkeys when the function runs, so it
 * follows the engine. Other limits, such as the seed's 4294967295 and the speed's 0.5 to 20, are
 * typed out as text and have to be changed by hand.
 */
#include "ui/command_line.h"

#include "engine/run_control.h"

// The help's text lives apart from the parser; both change when an option does.
std::string CommandLineHelp() {
  // The additions compile because std::to_string gives a std::string between the literals; two
  // bare literals cannot be added, so another computed value needs the same form. The exit
  // statuses at the end repeat the values of kExitRunAsAsked, kExitRunNotStarted and
  // kExitWrongCommandLine as digits and do not follow those constants.
  return "Vorkaple.exe [arguments]\n"
         "\n"
         "Each argument is for this session only: Vorkaple.ini is not changed.\n"
         "\n"
         "--monkeys N\tthe number of Monkeys, 1 to " +
         std::to_string(kMaxMonkeys) +
         "\n"
         "--target PATTERN\tthe target pattern, such as STN%d\n"
         "--rate RATE\tan item of the rate list (\"450 Q/h\"), its number (450) or random\n"
         "--random-band\tput every logger on a random band at Start\n"
         "--random-mode\tput every logger on a random mode at Start\n"
         "--seed S\tthe seed of the run, 0 to 4294967295\n"
         "--mix MIX\tthe Monkeys' actions in percent, adding up to 100, such as "
         "contact:80,corrected:8,abandoned:4,dupe:4,band:2,mode:2\n"
         "--exchange KIND\twhat follows each callsign: none, zone (report and CQ zone, from "
         "cty.dat) or serial (report and serial number)\n"
         "--start\tpress Start once the window is up\n"
         "--stop-after DURATION\tStop when that long has passed since Start: 45s, 30m, 2h, 1h30m\n"
         "--steps RATE:DURATION,...\tchange the rate at the end of each step and stop after the "
         "last, such as 120:10m,240:10m,450:10m\n"
         "--replay FILE\treplay a Cabrillo or ADIF log, at its own pace, on as many stations as it "
         "needs; repeat it for several logs\n"
         "--speed X\tthe replay's speed, 0.5 to 20 (default 1)\n"
         "--from TIME\twhere the replay starts: a UTC time of the log (2010-11-27 13:00, 13:00) or "
         "+HH:MM after its first contact\n"
         "--for HH:MM\thow much of the log to replay (default to its end)\n"
         "--replay-stations CHOICE\twhich station takes each contact: band, tx, one or a table "
         "such as 160=STN1,80=STN2\n"
         "--replay-plan FILE.csv\twrite what the replay would type and exit, without a window\n"
         "--exit\tclose once the run has stopped\n"
         "--help, /?\tthis list\n"
         "\n"
         "Exit status: 0 after a run that went as asked, 1 when the run could not start, 2 for a "
         "wrong command line.";
}
