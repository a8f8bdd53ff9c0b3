// The breakdowns of boxes 200 and 201: opened by Enter on the total box,
// filled from the part boxes, a running total, and the parts written back
// (with the totals recomputed) only by Aceptar.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/inicio/Compartidas.h"
#include "platform/forms/Application.h"
#include "platform/forms/Constants.h"
#include "platform/forms/Input.h"
#include "schedules/FrmDesglose.h"
#include "tests/return/DeclaracionFixture.h"

namespace app::testing {
namespace {

// Drives the breakdown dialogs with simulated user input. Each test opens a new return with
// AbreNueva, identifies it, and opens a dialog with Abre. It acts inside a callback that runs
// while the dialog is modal. After the dialog closes, it checks the form's boxes. Escribe replaces
// a field's whole text the way a user would, and Textos collects box texts in the given order so
// that a whole set of parts compares in one assertion.
class Desgloses : public Declaracion {
 protected:
  /// Enter on the total box `casilla` opens its breakdown, where `paso` acts
  /// and must close it.
  void Abre(Frm0917& f, std::int16_t casilla, const char* ventana, std::function<void(FrmDesglose&)> paso) {
    // The expectation is registered before Enter because the dialog opens modally inside Enter.
    // The dynamic_cast throws std::bad_cast if the window that opens is not a FrmDesglose.
    User.ExpectModal(ventana, [&](forms::Form& d) { paso(dynamic_cast<FrmDesglose&>(d)); });
    MuestraPaginas(f.txtvalor(casilla));
    User.Click(f.txtvalor(casilla));
    User.Enter();
  }

  /// The user types `texto` over field `i`'s text and leaves it with Tab.
  void Escribe(FrmDesglose& d, int i, std::string_view texto) {
    User.Focus(d.TxtMonto(i));
    // Selecting the whole text makes the typed text replace it instead of being inserted into it.
    // The check fails if the selection is refused.
    EXPECT_TRUE(forms::Input::Select(d.TxtMonto(i), 0, static_cast<long>(d.TxtMonto(i).Text().size())));
    User.Type(texto);
    User.Tab();
  }

  /// The texts of boxes `casillas`.
  static std::vector<std::string> Textos(const Frm0917& f, std::initializer_list<std::int16_t> casillas) {
    std::vector<std::string> textos;
    for (std::int16_t c : casillas) textos.push_back(f.txtvalor(c).Text());
    return textos;
  }
};

TEST_F(Desgloses, InafectasTotalsItsSixPartsAndAceptarWritesThemBack) {
  AbreNueva([&](Frm0917& f) {
    Identifica(f);
    Teclea(f, 100, "10000");
    // Box 518 is read before the breakdown so the test can later check that it grew by exactly the
    // breakdown's total: 1000 + 2500 + 500 = 4000.
    const double antes = f.Vale(518);
    ASSERT_GT(antes, 0);
    Abre(f, 201, "FrmInafectas", [&](FrmDesglose& d) {
      EXPECT_EQ(d.Caption(), "Casilla 201 - Rentas Inafectas");
      EXPECT_EQ(d.TxtMonto.Count(), 6);
      EXPECT_EQ(d.ActiveControl(), &d.TxtMonto(0));
      Escribe(d, 0, "1000");
      Escribe(d, 1, "2500");
      Escribe(d, 5, "500");
      EXPECT_EQ(d.TxtTotal.Text(), "4,000");
      // Focusing a part shows its raw digits with room for 10 characters. Leaving it shows "2,500"
      // with MaxLength 13, which leaves room for the thousands commas. The total does not change
      // either way.
      User.Focus(d.TxtMonto(1));
      EXPECT_EQ(d.TxtMonto(1).Text(), "2500");
      EXPECT_EQ(d.TxtMonto(1).MaxLength(), 10);
      User.Tab();
      EXPECT_EQ(d.TxtMonto(1).Text(), "2,500");
      EXPECT_EQ(d.TxtMonto(1).MaxLength(), 13);
      EXPECT_EQ(d.TxtTotal.Text(), "4,000");
      User.Click(d.CmdGrabar);
    });
    // The six fields map in order to boxes 530 to 534 and 540. Parts never typed stay empty rather
    // than "0".
    EXPECT_EQ(Textos(f, {530, 531, 532, 533, 534, 540}),
              (std::vector<std::string>{"1,000", "2,500", "", "", "", "500"}));
    EXPECT_EQ(f.txtvalor(201).Text(), "4,000");
    EXPECT_EQ(f.Vale(518), antes + 4000);
    Cierra(f);
  });
}

TEST_F(Desgloses, CancelarEscapeAndTheCloseBoxWriteNothing) {
  enum class Salida { Cancelar, Escape, Cierre };
  for (Salida salida : {Salida::Cancelar, Salida::Escape, Salida::Cierre}) {
    SCOPED_TRACE(salida == Salida::Cierre ? "close box" : salida == Salida::Escape ? "Escape" : "Cancelar");
    AbreNueva([&](Frm0917& f) {
      Identifica(f);
      Teclea(f, 100, "10000");
      Abre(f, 201, "FrmInafectas", [&](FrmDesglose& d) {
        // The first opening stores 700 with Aceptar, so the second opening starts from a saved
        // state that its edits must not replace.
        Escribe(d, 0, "700");
        User.Click(d.CmdGrabar);
      });
      const std::vector<std::string> antes = Textos(f, {530, 531, 532, 533, 534, 540, 201, 518});
      Abre(f, 201, "FrmInafectas", [&](FrmDesglose& d) {
        EXPECT_EQ(d.TxtMonto(0).Text(), "700");  // it has the focus
        Escribe(d, 0, "9999");
        Escribe(d, 5, "5");
        // 9999 + 5 = 10004 shows the edits took effect in the dialog before the exit discards
        // them.
        EXPECT_EQ(d.TxtTotal.Text(), "10,004");
        switch (salida) {
          case Salida::Cancelar:
            User.Click(d.cmdCancelar);
            break;
          case Salida::Escape:  // in the amount just typed
            User.Press(forms::vbKeyEscape);
            break;
          case Salida::Cierre:
            User.Close(d);
            break;
        }
      });
      // All eight texts, including totals 201 and 518, match what they were before the second
      // opening.
      EXPECT_EQ(Textos(f, {530, 531, 532, 533, 534, 540, 201, 518}), antes);
      EXPECT_EQ(f.txtvalor(530).Text(), "700");
      Cierra(f);
    });
  }
}

TEST_F(Desgloses, ExoneradasAcceptedUntouchedKeepsItsPartsAndRecomputesTheTotals) {
  AbreNueva([&](Frm0917& f) {
    Identifica(f);
    Teclea(f, 100, "10000");
    const double antes = f.Vale(518);
    // Parts that the totals do not reflect yet: written as the load writes.
    G().CargandoFormulario = true;
    f.txtvalor(535).SetText("1,000");
    f.txtvalor(537).SetText("2,000");
    G().CargandoFormulario = false;
    ASSERT_EQ(f.txtvalor(200).Text(), "");
    Abre(f, 200, "FrmExoneradas", [&](FrmDesglose& d) {
      EXPECT_EQ(d.Caption(), "Casilla 200 - Rentas exoneradas");
      EXPECT_EQ(d.TxtMonto.Count(), 5);
      // The focused first field shows raw digits while the others stay formatted. The running
      // total already counts parts that box 200 did not show.
      EXPECT_EQ(d.TxtMonto(0).Text(), "1000");  // it has the focus
      EXPECT_EQ(d.TxtMonto(2).Text(), "2,000");
      EXPECT_EQ(d.TxtTotal.Text(), "3,000");
      User.Click(d.CmdGrabar);
    });
    EXPECT_EQ(Textos(f, {535, 536, 537, 538, 539}), (std::vector<std::string>{"1,000", "", "2,000", "", ""}));
    EXPECT_EQ(f.txtvalor(200).Text(), "3,000");
    EXPECT_EQ(f.Vale(518), antes + 3000);
    Cierra(f);
  });
}

TEST_F(Desgloses, FieldsTakeDigitsMoveOnWithEnterAndRefusePasting) {
  AbreNueva([&](Frm0917& f) {
    Identifica(f);
    Abre(f, 200, "FrmExoneradas", [&](FrmDesglose& d) {
      forms::Clipboard().SetText("999");
      // Only the digits are kept; the letter, minus sign and dot are refused.
      User.Type("12a-.");
      EXPECT_EQ(d.TxtMonto(0).Text(), "12");
      // Three paste routes are tried: Shift+Insert, Ctrl+V, and the context menu's Paste. None of
      // them inserts text, and none changes the clipboard.
      User.Press(forms::vbKeyInsert, forms::vbShiftMask);
      User.Press('V', forms::vbCtrlMask);
      User.RightClick(d.TxtMonto(0));
      EXPECT_TRUE(forms::Input::Paste(d.TxtMonto(0)));  // the context menu's Paste
      EXPECT_EQ(d.TxtMonto(0).Text(), "12");
      EXPECT_EQ(forms::Clipboard().GetText(), "999");
      // Enter moves to the next part as Tab would, and the total already includes the 12.
      User.Enter();
      EXPECT_EQ(d.ActiveControl(), &d.TxtMonto(1));
      EXPECT_EQ(d.TxtMonto(0).Text(), "12");
      EXPECT_EQ(d.TxtTotal.Text(), "12");
      User.Click(d.cmdCancelar);
    });
    Cierra(f);
  });
}

}  // namespace
}  // namespace app::testing
