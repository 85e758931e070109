/*
 * Runs the program through InitInstance, whose result does not reach the exit status.
 */
#include <windows.h>

#include "app/vorkaple_app.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  CVorkapleApp app;
  app.InitInstance();
  return 0;
}
