/*
 * Implements the text box over an EditBuffer that holds its text, selection and MaxLength. Setters
 * and the default key handlers change the buffer, then report through Edited or CaretMoved. Edited
 * sends the Text and Selection property changes and then the Change event; CaretMoved sends the
 * Selection change only. Chosen_ records whether code last set the selection or the text, and
 * GotFocusByKeyboard reads it after the GotFocus handler has run.
 */
#include "platform/forms/TextBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/Keys.h"
#include "platform/text/Error.h"
#include "platform/text/Strings.h"

namespace forms {

TextBox::TextBox(Form* form, std::string name, int index) : Control(form, std::move(name), index) {
  SetBackColor(vbWindowBackground);
  SetForeColor(vbWindowText);
}

void TextBox::SetText(std::string_view text) {
  Buffer_.SetText(text);
  Chosen_ = Chosen::Text;
  Edited();
}

void TextBox::SetSelStart(long start) {
  // A negative value raises error 380 before the buffer is touched.
  if (start < 0) vb::Raise(vb::ErrInvalidProperty);
  Buffer_.SetSelStart(start);
  Chosen_ = Chosen::Selection;
  CaretMoved();
}

void TextBox::SetSelLength(long length) {
  if (length < 0) vb::Raise(vb::ErrInvalidProperty);
  Buffer_.SetSelLength(length);
  Chosen_ = Chosen::Selection;
  CaretMoved();
}

void TextBox::SetSelText(std::string_view text) {
  Buffer_.ReplaceSelection(text);
  Chosen_ = Chosen::Text;
  Edited();
}

void TextBox::SetMaxLength(long length) {
  if (length < 0) vb::Raise(vb::ErrInvalidProperty);
  Buffer_.SetMaxLength(length);
  Changed(Property::MaxLength);
}

void TextBox::SetAlignment(int alignment) {
  if (alignment < vbLeftJustify || alignment > vbCenter) vb::Raise(vb::ErrInvalidProperty);
  Alignment_ = alignment;
  Changed(Property::Alignment);
}

void TextBox::SetLocked(bool locked) {
  Locked_ = locked;
  Changed(Property::Locked);
}

void TextBox::Edited() {
  Changed(Property::Text);
  Changed(Property::Selection);
  Change();
}

void TextBox::CaretMoved() { Changed(Property::Selection); }

void TextBox::SelectAll() {
  Buffer_.SetSelStart(0);
  Buffer_.SetSelLength(Buffer_.Length());
  CaretMoved();
}

void TextBox::GotFocusByKeyboard() {
  SelectAll();
  // What the handler last did tells: a selection it set stays, even an empty one.
  Chosen_ = Chosen::Nothing;
  GotFocus();
  // If the handler moved focus elsewhere, the box is left as it is. Otherwise the text is selected
  // again, unless the handler last set SelStart or SelLength.
  if (Parent().ActiveControl() == this && Chosen_ != Chosen::Selection) SelectAll();
}

void TextBox::PasteClipboard() {
  if (Locked_ || RefusesPaste_) return;
  // What a key could not type into the box is not pasted either.
  const std::string text = PastedText(Application::Current().Clipboard().GetText(), MultiLine_);
  if (text.empty()) return;
  // Type reports whether the text changed, so a paste that adds nothing raises no Change.
  if (Buffer_.Type(text, true)) Edited();
}

void TextBox::DefaultKeyDown(int keyCode, int shift) {
  long caret = Buffer_.SelStart();
  switch (keyCode) {
    case vbKeyLeft: Buffer_.SetSelStart(caret > 0 ? caret - 1 : 0); CaretMoved(); break;
    // With a selection, Right goes to its end: SelStart 2 with SelLength 3 gives 5. Without one,
    // the caret moves one character.
    case vbKeyRight: Buffer_.SetSelStart(caret + (Buffer_.SelLength() > 0 ? Buffer_.SelLength() : 1)); CaretMoved(); break;
    case vbKeyHome: Buffer_.SetSelStart(0); CaretMoved(); break;
    case vbKeyEnd: Buffer_.SetSelStart(Buffer_.Length()); CaretMoved(); break;
    case vbKeyDelete:
      if (!Locked_ && Buffer_.Delete()) Edited();
      break;
    case vbKeyInsert:
      // Only Shift exactly: Ctrl+Shift+Insert does nothing.
      if (shift == vbShiftMask) PasteClipboard();
      break;
    default: break;
  }
}

void TextBox::DefaultKeyPress(int keyAscii) {
  if (Locked_) return;
  if (keyAscii == vbKeyBack) {
    if (Buffer_.Backspace()) Edited();
    return;
  }
  // This test comes before the range filter below, which would drop 22 as a control code.
  if (keyAscii == 22) {  // Ctrl+V
    PasteClipboard();
    return;
  }
  if (keyAscii == vbKeyReturn) {
    if (MultiLine_ && Buffer_.Type("\r\n")) Edited();
    return;
  }
  if (keyAscii < 32 || keyAscii > 255) return;
  if (Buffer_.Type(vb::Chr(keyAscii))) Edited();
}

void TextBox::CopyPropertiesFrom(const Control& other) {
  Control::CopyPropertiesFrom(other);
  const auto& box = static_cast<const TextBox&>(other);
  // The text goes straight into the buffer, so copying raises no Change and leaves Chosen_ as it
  // was. The cast expects `other` to be a TextBox.
  Buffer_.SetText(box.Text());
  Buffer_.SetMaxLength(box.MaxLength());
  Alignment_ = box.Alignment_;
  Locked_ = box.Locked_;
  MultiLine_ = box.MultiLine_;
  RefusesPaste_ = box.RefusesPaste_;
}

}  // namespace forms
