#include "platform/qt/PdfCanvas.h"

#include <string_view>

#include "platform/files/WholeFile.h"
#include "platform/qt/FileNames.h"
#include "platform/text/Error.h"

namespace qtui {
namespace {

// What the file layer refused, as the printer error every print window tells.
[[noreturn]] void RaisePrinterError(const vb::Error& refused) {
  throw vb::Error(vb::ErrPrinter, vb::ErrorText(vb::ErrPrinter) + ": " + refused.Description());
}

}  // namespace

namespace detail {
PdfWriterHolder::PdfWriterHolder() {
  Buffer.open(QIODevice::WriteOnly);
  Writer.setResolution(1200);  // a high-resolution printer's
}
}  // namespace detail

PdfCanvas::PdfCanvas(const QString& path, const QPageSize& paper) : PrinterCanvas(Writer), Path_(FilePath(path)) {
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
      RaisePrinterError(refused);
    }
  }
  PrinterCanvas::BeginPage(o);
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
    RaisePrinterError(refused);
  }
}

}  // namespace qtui
