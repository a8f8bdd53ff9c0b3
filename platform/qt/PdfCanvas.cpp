#include "platform/qt/PdfCanvas.h"

#include <string_view>

#include "platform/files/WholeFile.h"
#include "platform/text/Error.h"

namespace qtui {
namespace {

// What the file layer refused on the file `path`, as a printer error that
// carries it, so that a print window tells which file and why.
vb::Error PrinterError(const vb::Error& refused, const vb::LinuxPath& path) {
  return vb::Error(vb::ErrPrinter, vb::ErrorText(vb::ErrPrinter) + ": " + refused.Description(),
                   refused.OnFile(path.Text()));
}

}  // namespace

namespace detail {
PdfWriterHolder::PdfWriterHolder() {
  Buffer.open(QIODevice::WriteOnly);
  Writer.setResolution(1200);  // a high-resolution printer's
}
}  // namespace detail

PdfCanvas::PdfCanvas(vb::LinuxPath path, const QPageSize& paper) : PrinterCanvas(Writer), Path_(std::move(path)) {
  Writer.setPageSize(paper);
}

PdfCanvas::~PdfCanvas() {
  // Nothing may leave a destructor: whatever fails here, the document is lost.
  try {
    EndDocument();
  } catch (...) {
  }
}

void PdfCanvas::BeginPage(print::Orientation o) {
  // Told now, before any sheet is drawn, rather than once the whole report is.
  if (PageCount() == 1) {
    try {
      vb::CheckWritable(Path_);
    } catch (const vb::Error& refused) {
      Refused_ = PrinterError(refused, Path_);
    }
  }
  if (Refused_) throw *Refused_;
  PrinterCanvas::BeginPage(o);
}

void PdfCanvas::Draw(const print::Item& item) {
  // Each item after a refused first page fails for the same reason.
  if (Refused_) throw *Refused_;
  PrinterCanvas::Draw(item);
}

void PdfCanvas::Finish() {
  // Nothing drawn, or a first page refused: there is no document to write.
  if (Written_ || Bytes.isEmpty()) return PrinterCanvas::Finish();
  // Once only, whatever fails: a half-ended document is never written.
  Written_ = true;
  PrinterCanvas::Finish();
  try {
    vb::WriteFileAtomically(Path_, std::string_view(Bytes.constData(), static_cast<std::size_t>(Bytes.size())));
  } catch (const vb::Error& refused) {
    throw PrinterError(refused, Path_);
  }
}

}  // namespace qtui
