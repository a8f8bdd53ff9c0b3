//===- Poppler.h - What poppler's tools read in a PDF ----------------------===//
#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <chrono>
#include <string>

#include "tests/support/WaitLimit.h"

namespace qtui::test {

/// Whether pdfinfo and pdftotext are there to read a PDF with.
inline bool PopplerInstalled() {
  return !QStandardPaths::findExecutable("pdfinfo").isEmpty() && !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

/// The standard output of the poppler tool `tool` run with `args`.
inline std::string Poppler(const QString& tool, const QStringList& args) {
  QProcess process;
  process.start(QStandardPaths::findExecutable(tool), args);
  const auto limit = static_cast<int>(std::chrono::milliseconds(kr::testing::kWaitLimit).count());
  if (!process.waitForFinished(limit) || process.exitCode() != 0) return "(" + tool.toStdString() + " failed)";
  // Runs of blanks as one, so the tests need not count pdfinfo's padding.
  return process.readAllStandardOutput().simplified().toStdString();
}

}  // namespace qtui::test
