//===- XErrors.h - Xlib's errors ignored while windows may vanish -------===//
//
// Include after Xlib. A window read or sent to may be gone by the time the
// server handles the request; Xlib's default handler would end the test on
// the BadWindow that follows.
//
//===----------------------------------------------------------------------===//
#pragma once

namespace kr::e2e {

class ErrorsIgnored {
 public:
  ErrorsIgnored() : Previous_(XSetErrorHandler(Ignore)) {}
  ~ErrorsIgnored() { XSetErrorHandler(Previous_); }
  ErrorsIgnored(const ErrorsIgnored&) = delete;
  ErrorsIgnored& operator=(const ErrorsIgnored&) = delete;

 private:
  static int Ignore(Display*, XErrorEvent*) { return 0; }
  XErrorHandler Previous_;
};

}  // namespace kr::e2e
