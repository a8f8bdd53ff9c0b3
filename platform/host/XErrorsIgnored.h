//===- XErrorsIgnored.h - Xlib's errors ignored while windows may vanish --===//
//
// A window read or sent to may be gone by the time the server handles the
// request; Xlib's default handler would end the program on the BadWindow
// that follows. While an XErrorsIgnored lives, errors are ignored; the
// handler before it is put back when it goes.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <X11/Xlib.h>

namespace host {

class XErrorsIgnored {
 public:
  XErrorsIgnored() : Previous_(XSetErrorHandler(Ignore)) {}
  ~XErrorsIgnored() { XSetErrorHandler(Previous_); }
  XErrorsIgnored(const XErrorsIgnored&) = delete;
  XErrorsIgnored& operator=(const XErrorsIgnored&) = delete;

 private:
  static int Ignore(Display*, XErrorEvent*) { return 0; }
  XErrorHandler Previous_;
};

}  // namespace host
