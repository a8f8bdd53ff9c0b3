/*
 * Shows the current rate of five taxes in a small fixed window. The constructor builds one label
 * array, lblTasas, with two headings plus a text label and a value label for each row of kFilas.
 * Form_Load asks LeeTasa for each row's code in the current month's period and writes the rate as
 * a percentage. Salir unloads and releases the window, and the unload puts the mouse pointer back
 * to normal.
 */
#include "app/ventanas/FrmConsTasas.h"

#include <string>
#include <string_view>

#include "app/servicios/Tasas.h"
#include "platform/forms/Application.h"
#include "platform/text/DateTime.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "platform/text/Variant.h"

namespace app {
namespace {

using forms::Screen;

// The rows: the tax's text and its label, the rate's label and code.
struct Fila {
  int Texto;
  std::string_view Tributo;
  int Valor;
  std::string_view Codigo;
};
// Every index into lblTasas differs from the others and from the heading indices 4 and 9, so each
// Add makes a new label. A row whose rate comes back blank keeps an empty value label, since the
// constructor gives it no caption.
constexpr Fila kFilas[] = {
    {0, "   ISC - LOTERIAS, BINGOS, RIFAS", 5, "020702"}, {1, "   EVENTOS HIPICOS", 6, "020704"},
    {2, "   APEND IV-LIT B-CERVEZAS", 7, "020301"},       {3, "   APEND IV - LIT A - 10%", 8, "020501"},
    {11, "   APEND IV - LIT A - 17%", 10, "020201"},
};
constexpr int kEncabezadoTributo = 4, kEncabezadoTasa = 9;

constexpr long kIzquierdaTexto = 240, kIzquierdaValor = 4080, kPrimeraFila = 600, kAltoFila = 330;

}  // namespace

FrmConsTasas::FrmConsTasas() : Form("FrmConsTasas") {
  SetCaption("Tasas Vigentes");
  Move(0, 0, 5760, 3330);
  SetMinButton(false);
  SetMaxButton(false);

  forms::Label& tributo = lblTasas.Add(kEncabezadoTributo);
  tributo.SetCaption("Tributo");
  tributo.Move(kIzquierdaTexto, 180, 3600, 255);
  tributo.SetFont({"MS Sans Serif", 8, true});
  forms::Label& tasa = lblTasas.Add(kEncabezadoTasa);
  tasa.SetCaption("Tasa");
  tasa.Move(kIzquierdaValor, 180, 1200, 255);
  tasa.SetFont({"MS Sans Serif", 8, true});
  tasa.SetAlignment(forms::vbRightJustify);

  // Rows start at 600 twips and step down by 330, so the five rows sit at 600, 930, 1260, 1590 and
  // 1920. The last one ends at 2175, above Salir at 2340.
  long arriba = kPrimeraFila;
  for (const Fila& f : kFilas) {
    forms::Label& texto = lblTasas.Add(f.Texto);
    texto.SetCaption(f.Tributo);
    texto.Move(kIzquierdaTexto, arriba, 3600, 255);
    forms::Label& valor = lblTasas.Add(f.Valor);
    valor.Move(kIzquierdaValor, arriba, 1200, 255);
    valor.SetAlignment(forms::vbRightJustify);
    arriba += kAltoFila;
  }

  Command1.SetCaption("&Salir");
  Command1.Move(4065, 2340, 1215, 375);
  // Escape leaves as Salir does.
  Command1.SetCancel(true);
  Command1.Click = [this] { Command1_Click(); };
}

void FrmConsTasas::Form_Load() {
  Screen().SetMousePointer(forms::vbDefault);
  // The month's own period: the return windows rely on Periodo being the tax year.
  const vb::DateTime hoy = vb::Now();
  // The "0#" format pads the month to two digits, so month 3 gives "03" after the year's digits.
  const std::string periodo = vb::NumberText(vb::Year(hoy)) + vb::Format(vb::Variant(vb::Month(hoy)), "0#");
  for (const Fila& f : kFilas) {
    const std::string tasa = LeeTasa(f.Codigo, periodo);
    // The rate is held as a fraction: a text of 0.17 becomes 17 and shows as "17%".
    if (!vb::Trim(tasa).empty()) lblTasas(f.Valor).SetCaption(vb::CStr(vb::CDbl(vb::Variant(tasa)) * 100) + "%");
  }
}

void FrmConsTasas::Form_Unload(int& /*Cancel*/) { Screen().SetMousePointer(forms::vbDefault); }

void FrmConsTasas::Command1_Click() {
  // The hourglass lasts only until Form_Unload, which runs inside Unload and puts the default
  // pointer back.
  Screen().SetMousePointer(forms::vbHourglass);
  forms::Application& aplicacion = forms::Application::Current();
  aplicacion.Unload(*this);
  aplicacion.Release<FrmConsTasas>();
}

}  // namespace app
