//===- PdfCanvas.h - A page canvas written to a PDF file ----------------===//
//
// The printer canvas over Qt's PDF writer: the same pages a printer gets,
// in a file. A PDF has no unprintable margin, so positions count from the
// sheet's corner, as on screen.
//
// The file may stand in a folder shared with other users, or be any name
// the user typed in the print dialog, so Qt never writes it: the document
// is made in memory and written whole through the file layer when it ends
// (see WholeFile.h), which replaces a link at the name and goes through no
// link of another user's on the way.
//
//===----------------------------------------------------------------------===//
#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QPageSize>
#include <QPdfWriter>

#include <optional>

#include "platform/files/NativePath.h"
#include "platform/qt/PrinterCanvas.h"
#include "platform/text/Error.h"

namespace qtui {

namespace detail {
/// Holds the PDF writer and the bytes it makes, so that they outlive the
/// canvas drawing on them.
struct PdfWriterHolder {
  PdfWriterHolder();
  QByteArray Bytes;
  QBuffer Buffer{&Bytes};
  QPdfWriter Writer{&Buffer};
};
}  // namespace detail

/// A canvas whose pages go to the PDF file `path` (replaced), on sheets of
/// `paper`; `path` is the user's, written at that very name, its bytes, case
/// and backslashes as given. The file is written when the document ends. A
/// file the file layer would refuse (a missing folder, another user's link
/// on the way, a file its user may not write) is vb::Error 482 when the
/// first page starts, and a write that fails at the end (a full disk) is 482
/// too; either way nothing is written, and the 482 carries as its Cause()
/// the file layer's error, whose File() is `path`.
class PdfCanvas : private detail::PdfWriterHolder, public PrinterCanvas {
 public:
  explicit PdfCanvas(vb::LinuxPath path, const QPageSize& paper = QPageSize(QPageSize::Letter));
  /// Writes an unfinished document with the sheets drawn so far, as a
  /// printer ends it; a failure then is dropped.
  ~PdfCanvas() override;

 protected:
  void BeginPage(print::Orientation o) override;
  void Draw(const print::Item& item) override;
  void Finish() override;

 private:
  vb::LinuxPath Path_;
  std::optional<vb::Error> Refused_;  // the first page's refusal, told again by each item after it
  bool Written_ = false;
};

}  // namespace qtui
