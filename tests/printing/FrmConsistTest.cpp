// The inconsistency window: the list shown whole, its print laid out row by
// row under the heading, long messages wrapped, long lists over several
// sheets, and failed prints told with the job and the pointer put back.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/ventanas/NombresVentanas.h"
#include "kr917/Programa.h"
#include "platform/forms/Constants.h"
#include "printing/FrmConsist.h"
#include "tests/printing/ImpresionFixture.h"
#include "tests/support/NotAFile.h"

namespace app::testing {
namespace {

using Renglones = std::vector<std::string>;

// Describe checks every text item printed on a sheet against this font, so a text in any other
// face, size or weight fails the test and names its text.
const print::Font kLetra{"Courier new", 8, true};

// The heading of sheet n, as "x,y text".
Renglones Encabezado(int n) {
  // The same six texts open every sheet; only the fourth holds the sheet's number, counted from 1.
  // For example, Encabezado(2) gives "9000,300 PAG. 2 ".
  return {"400,30 VELTA",
          "400,300 15/04/2003",
          "4000,300 INCONSISTENCIAS DETECTADAS ",
          "9000,300 PAG. " + std::to_string(n) + " ",
          "400,570 10:30:05",
          "3000,570 Formulario 917 QBX Renta Anual 2002 Personas Naturales - Versión 1.0"};
}

// This is how Describe renders a frame: the left edge at x 300 from y 900 down to `abajo`, and the
// right edge at x 10000. In every test the bottom lies 270 below the last printed row, where the
// next row would start.
std::string Marco(int abajo) { return "marco 300,900 10000," + std::to_string(abajo); }

class Consist : public Impresion {
 protected:
  // Registering the windows lets G().Ventanas.Open find kFrmConsist by its name.
  Consist() { kr917::RegistraVentanas(); }

  /// Opens the window by its name, as the consistency check does; `paso`
  /// acts in it, and "&Aceptar" then closes it.
  void Abre(std::function<void(FrmConsist&)> paso) {
    // The handler is queued before Open because the window is shown modally and Open returns only
    // once it has closed; the handler runs while the window is up.
    User.ExpectModal<FrmConsist>([&](FrmConsist& f) {
      paso(f);
      // Without this click the modal window would never close and Open would not return.
      User.Click(f.CmdGrabar);
    });
    G().Ventanas.Open(ventana::kFrmConsist);
  }
  /// Prints the list of `mensajes`; the sheets printed, each as its lines:
  /// "x,y text" for a text, "marco ..." for the four lines of a frame.
  std::vector<Renglones> Imprime(const std::vector<std::string>& mensajes) {
    Mensajes(mensajes);
    // Jobs printed before this call are counted so that only the job this print adds is read back.
    const std::size_t antes = User.Printed().size();
    Abre([&](FrmConsist& f) {
      User.ExpectPrint();
      User.Click(f.CmdImprimir);
    });
    std::vector<Renglones> hojas;
    // Anything other than exactly one new job yields no sheets, and the caller's size check then
    // fails.
    if (User.Printed().size() != antes + 1) return hojas;
    EXPECT_TRUE(User.Printed().back()->Ended());
    for (const print::Page& page : User.Printed().back()->Pages()) hojas.push_back(Describe(page));
    return hojas;
  }

  // Any item that is not a text is taken as the first of four LineItems making up a frame.
  // std::get throws if it is another kind, and items[i + 1] is read on the assumption that the
  // rest follow.
  static Renglones Describe(const print::Page& page) {
    Renglones renglones;
    const auto& items = page.Items();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (const auto* t = std::get_if<print::TextItem>(&items[i])) {
        EXPECT_EQ(t->Font, kLetra) << t->Text;
        renglones.push_back(std::to_string(t->X) + "," + std::to_string(t->Y) + " " + t->Text);
        continue;
      }
      // A frame: its left edge, then the three other lines.
      const auto& izquierda = std::get<print::LineItem>(items[i]);
      // The left edge gives the top-left corner (X1,Y1) and the bottom (Y2); the next line's X1
      // gives the right edge.
      renglones.push_back("marco " + std::to_string(izquierda.X1) + "," + std::to_string(izquierda.Y1) + " " +
                          std::to_string(std::get<print::LineItem>(items[i + 1]).X1) + "," +
                          std::to_string(izquierda.Y2));
      // Together with the loop's ++i, this skips all four lines of the frame.
      i += 3;
    }
    return renglones;
  }

  // Appends b to a, so a sheet can be written as its heading followed by its body.
  static Renglones Con(Renglones a, const Renglones& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
};

TEST_F(Consist, ShowsTheWholeListAndGoesWithAceptar) {
  Mensajes({"El RUC del declarante no es válido - Identificación", "Ó"});
  Abre([&](FrmConsist& f) {
    EXPECT_EQ(f.Caption(), "Inconsistencias detectadas");
    EXPECT_EQ(f.Label1.Caption(), "En su declaración se han detectado las siguientes inconsistencias :");
    // Each message is followed by CR LF, the last one included.
    EXPECT_EQ(f.TxtPreliminar.Text(), "El RUC del declarante no es válido - Identificación\r\nÓ\r\n");
    EXPECT_EQ(f.TxtPreliminar.Font().Name, "Courier New");
    EXPECT_EQ(f.CmdImprimir.Caption(), "&Imprimir");
    EXPECT_EQ(f.CmdGrabar.Caption(), "&Aceptar");
    EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
  });
  // Aceptar unloads the window, so no instance is left behind.
  EXPECT_FALSE(forms::Application::Current().HasInstance<FrmConsist>());
}

// Its one Aceptar only closes it: Escape does the same, printing nothing.
TEST_F(Consist, EscapeGoesAsAceptarDoes) {
  Mensajes({"El RUC del declarante no es válido - Identificación"});
  User.ExpectModal<FrmConsist>([&](FrmConsist& f) {
    User.Press(forms::vbKeyEscape);
    // Escape alone unloads the window while it is still in its handler; no Aceptar click is
    // needed.
    EXPECT_FALSE(f.Loaded());
  });
  G().Ventanas.Open(ventana::kFrmConsist);
  EXPECT_FALSE(forms::Application::Current().HasInstance<FrmConsist>());
  EXPECT_TRUE(User.Printed().empty());
}

TEST_F(Consist, ThreeMessagesPrintNumberedUnderTheHeadingInAFrame) {
  // Rows start at y 1000 and step by 270. Each number is right-aligned in two places and followed
  // by ". ", and a message keeps its leading blanks. The count row comes next at x 500, and the
  // frame closes 270 below it.
  const std::vector<Renglones> hojas = Imprime({"Primero", "  Segundo con blancos", "Tercero"});
  ASSERT_EQ(hojas.size(), 1u);
  EXPECT_EQ(hojas[0],
            Con(Encabezado(1), {"400,1000  1. Primero", "400,1270  2.   Segundo con blancos", "400,1540  3. Tercero",
                                "500,1810  Inconsistencias Detectadas :  3", Marco(2080)}));
  EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
}

TEST_F(Consist, AnEmptyListPrintsItsHeadingAndACountOfNone) {
  // With no messages, the count takes the first row's place at 1000 and the frame closes at 1270.
  const std::vector<Renglones> hojas = Imprime({});
  ASSERT_EQ(hojas.size(), 1u);
  EXPECT_EQ(hojas[0], Con(Encabezado(1), {"500,1000  Inconsistencias Detectadas :  0", Marco(1270)}));
}

TEST_F(Consist, AMessageLongerThanARowIsCutAt89CharactersAndAHyphen) {
  // Ninety characters fit in one row exactly. Ninety-one characters wrap: the first 89 are printed
  // with a hyphen, and the remaining "cd" go on a row indented by the width of " 2. ".
  const std::string noventa(90, 'a'), noventaYUno = std::string(89, 'b') + "cd";
  std::string trescientos;
  // This builds thirty groups of nine equal letters, each followed by a blank. The cut falls every
  // 89 characters whatever the blanks are: 300 = 3 × 89 + 33, so the message takes four rows and
  // only the last has no hyphen.
  for (int i = 0; i < 30; ++i) trescientos += std::string(9, static_cast<char>('A' + i % 26)) + " ";
  ASSERT_EQ(trescientos.size(), 300u);
  const std::vector<Renglones> hojas = Imprime({noventa, noventaYUno, trescientos});
  ASSERT_EQ(hojas.size(), 1u);
  EXPECT_EQ(hojas[0], Con(Encabezado(1), {
                                             "400,1000  1. " + noventa,
                                             "400,1270  2. " + std::string(89, 'b') + "-",
                                             "400,1540     cd",
                                             "400,1810  3. " + trescientos.substr(0, 89) + "-",
                                             "400,2080     " + trescientos.substr(89, 89) + "-",
                                             "400,2350     " + trescientos.substr(178, 89) + "-",
                                             "400,2620     " + trescientos.substr(267),
                                             "500,2890  Inconsistencias Detectadas :  3",
                                             Marco(3160),
                                         }));
}

TEST_F(Consist, FortyRowsFillASheetAndTheNextHasItsOwnHeadingAndFrame) {
  std::vector<std::string> mensajes;
  for (int i = 1; i <= 45; ++i) mensajes.push_back("Mensaje " + std::to_string(i));
  // Forty rows fill a sheet, so the first sheet shows no count and its frame closes at 1000 + 40 ×
  // 270 = 11800. Numbering runs on to 41 through 45 on the second sheet, whose count row sits at
  // 1000 + 5 × 270 = 2350.
  const std::vector<Renglones> hojas = Imprime(mensajes);
  ASSERT_EQ(hojas.size(), 2u);
  Renglones primera = Encabezado(1);
  for (int r = 1; r <= 40; ++r) {
    primera.push_back("400," + std::to_string(1000 + (r - 1) * 270) + "  " + std::to_string(r) + ". Mensaje " +
                      std::to_string(r));
  }
  primera.push_back(Marco(1000 + 40 * 270));
  EXPECT_EQ(hojas[0], primera);
  Renglones segunda = Encabezado(2);
  for (int r = 1; r <= 5; ++r) {
    segunda.push_back("400," + std::to_string(1000 + (r - 1) * 270) + "  " + std::to_string(40 + r) + ". Mensaje " +
                      std::to_string(40 + r));
  }
  segunda.push_back("500,2350  Inconsistencias Detectadas :  45");
  segunda.push_back(Marco(1270 + 5 * 270));
  EXPECT_EQ(hojas[1], segunda);

  // Forty rows and the count still fit on one sheet.
  mensajes.resize(40);
  // With exactly forty messages, the count still goes on the first sheet as a 41st row, and the
  // frame closes at 1270 + 40 × 270 = 12070.
  const std::vector<Renglones> una = Imprime(mensajes);
  ASSERT_EQ(una.size(), 1u);
  EXPECT_EQ(una[0].back(), Marco(1270 + 40 * 270));
}

TEST_F(Consist, AWrappedMessageStaysOnOneSheet) {
  std::vector<std::string> mensajes(39, "Corto");
  mensajes.push_back(std::string(91, 'x'));
  // After 39 rows only one row is left, and the 91-character message needs two, so the whole
  // message moves to the second sheet.
  const std::vector<Renglones> hojas = Imprime(mensajes);
  ASSERT_EQ(hojas.size(), 2u);
  EXPECT_EQ(hojas[0].back(), Marco(1000 + 39 * 270));
  // The first six lines of sheet two are its heading.
  EXPECT_EQ(Renglones(hojas[1].begin() + 6, hojas[1].end()),
            (Renglones{"400,1000  40. " + std::string(89, 'x') + "-", "400,1270     xx",
                       "500,1540  Inconsistencias Detectadas :  40", Marco(1810)}));
}

TEST_F(Consist, AFailedPrintIsToldAndPutsBackTheJobAndThePointer) {
  struct Caso {
    const char* Nombre;
    std::function<void()> Prepara;
    const char* Mensaje;
    bool ConTrabajo;  // a job had begun, and is ended
  };
  // In the last two cases a job had already begun when the failure came, and it must still be
  // ended. The list-gone case deletes Mens.txt once the print is expected, so the file is missing
  // only when the print reads it.
  const Caso casos[] = {
      {"cancelled", [&] { User.ExpectPrintCancel(); }, "La Impresión ha sido Cancelada.", false},
      {"no printer", [&] { User.SinImpresora = true; }, "No existe una impresora seleccionada.Verifique.", false},
      {"printer failing", [&] { User.Falla = std::make_shared<ImpresoraQueFalla>(8, 482); },
       "No existe una impresora seleccionada.Verifique.", true},
      {"a file that cannot be written",
       [&] { User.Falla = std::make_shared<ImpresoraQueFalla>(8, ArchivoNoEscribible("/home/ana/lista.pdf")); },
       "No se pudo escribir el archivo /home/ana/lista.pdf\nError de acceso a la ruta o el archivo", true},
      {"list gone",
       [&] {
         User.ExpectPrint();
         std::remove((Carpeta / "Mens.txt").c_str());
       },
       "Error Técnico : (53) No se ha encontrado el archivo", true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Nombre);
    Mensajes({"Uno", "Dos"});
    // Both settings are reset because earlier cases leave them set.
    User.SinImpresora = false;
    User.Falla = nullptr;
    Abre([&](FrmConsist& f) {
      c.Prepara();
      User.ExpectMsgBox({c.Mensaje, forms::vbCritical, "Impresión"}, forms::vbOK);
      User.Click(f.CmdImprimir);
      EXPECT_EQ(forms::Screen().MousePointer(), forms::vbDefault);
    });
    if (c.ConTrabajo) {
      // When a failing printer is in place, the job is that printer's own recorder; otherwise it
      // is the last job printed.
      const print::Recorder& trabajo = User.Falla ? *User.Falla : *User.Printed().back();
      EXPECT_TRUE(trabajo.Ended());
    }
    // This fails if any expected dialog or print was not consumed by the case.
    User.VerifyDone();
  }
}

// The list's name may hold, by the time it is printed, anything another user
// put there: what is not a file is told at once as a list that cannot be read.
TEST_F(Consist, WhatStandsAtTheListsNameInsteadOfAFileIsToldAtOnce) {
  const std::string lista = Carpeta / "Mens.txt";
  const std::string mensaje = "Error Técnico : (75) " + vb::ErrorText(vb::ErrPathFileAccess);
  // A single deadline covers every case. AnswerInChild runs each case in a child process and gives
  // no answer if the deadline passes first, which is reported as "still waiting".
  const auto deadline = kr::testing::HangDeadline();
  for (const kr::testing::NotAFileCase& c : kr::testing::kNotAFile) {
    SCOPED_TRACE(c.What);
    Mensajes({"Uno", "Dos"});
    const std::optional<std::string> answer = kr::testing::AnswerInChild(
        [&] {
          std::optional<kr::testing::Planted> planted;
          Abre([&](FrmConsist& f) {
            User.ExpectPrint();
            std::remove(lista.c_str());
            // Something of the case's kind is planted at the list's name after the file is removed
            // and before Imprimir reads it.
            planted.emplace(c.Kind, lista);
            User.ExpectMsgBox({mensaje, forms::vbCritical, "Impresión"}, forms::vbOK);
            User.Click(f.CmdImprimir);
          });
          std::string told;
          // Every message shown is joined with "|", so the expectation below accepts exactly one
          // message, the error 75 text.
          for (const forms::MessageBox& m : User.Messages()) told += m.Prompt + "|";
          return told;
        },
        deadline);
    ASSERT_TRUE(answer) << "still waiting";
    EXPECT_EQ(*answer, mensaje + "|");
    // The planted entry is removed before the next case plants its own.
    std::remove(lista.c_str());
  }
}

}  // namespace
}  // namespace app::testing
