#pragma once

// Length of one timer tick in milliseconds; the control window sets it before any Monkey runs.
extern int g_nTickMs;

// Mean time between two contacts of one Monkey in milliseconds; 0 means random pacing. Read at
// every draw, so a new rate applies from each Monkey's next contact on.
extern int g_nIntervalMs;

// A countdown in ticks: 3 s either side of the chosen interval, or 5 to 30 s when random.
int NextDelayTicks();

// The same draw as a time: the countdown's ticks at g_nTickMs each.
int NextDelayMs();
