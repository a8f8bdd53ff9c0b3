/*
 * Shows a dialog that breaks one box of the Frm0917 return into parts and lays out a row for each
 * part of a DisenoDesglose; two designs are defined here, one for exonerated income and one for
 * non-taxed income. On load, each amount box takes the text of its part's box in the return. Every
 * edit re-sums all the boxes into the locked total. Amounts show plain while focused and grouped
 * otherwise. Aceptar writes the texts back, recalculates the return and unloads the form, while
 * Cancelar or Escape only unloads it.
 */
#include "schedules/FrmDesglose.h"

#include <algorithm>
#include <optional>
#include <string>

#include "app/componentes/cValidador.h"
#include "app/inicio/Compartidas.h"
#include "app/ventanas/ModFuncionesGenerales.h"
#include "app/ventanas/NombresVentanas.h"
#include "app/ventanas/Ventanas.h"
#include "platform/forms/Application.h"
#include "platform/forms/Constants.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/text/Variant.h"
#include "return/Frm0917.h"

namespace app {
namespace {

// Each part holds the return's box it fills, its wording and the number of lines that wording
// wraps to; the line count sets the row's height, and a part written with no count takes
// ParteDesglose's default.
constexpr ParteDesglose kExoneradas[] = {
    {535,
     "a) Las remuneraciones que perciban, por el ejercicio de su cargo en el país, los funcionarios y empleados "
     "considerados como tales dentro de la estructura organizacional de los gobiernos extranjeros, instituciones "
     "oficiales extranjeras y organismos internacionales",
     4},
    {536, "b) Las rentas a que se refiere el inciso g) del Artículo 24º de la Ley del Impuesto a la Renta", 2},
    {537,
     "c) Cualquier tipo de interés de tasa fija o variable, en moneda nacional o extranjera, que se pague con "
     "ocasión de un depósito conforme a la Ley General del Sistema Financiero",
     2},
    {538,
     "d) La ganancia de capital proveniente de la venta de valores mobiliarios inscritos en el Registro Público "
     "del Mercado de Valores a través de mecanismos centralizados de negociación, de la venta de valores "
     "efectuada en la Bolsa de Productos y de la redención o rescate de valores mobiliarios representativos de "
     "deudas emitidos mediante oferta pública",
     5},
    {539, "e) Otras rentas exoneradas"},
};

constexpr ParteDesglose kInafectas[] = {
    {530, "a) Las indemnizaciones previstas por las disposiciones laborales vigentes"},
    {531,
     "b) Las indemnizaciones que se reciban por causa de muerte o incapacidad producidas por acidentes o "
     "enfermedades",
     2},
    {532, "c) Las compensaciones por tiempo de servicios, previstas por las disposiciones laborales vigentes", 2},
    {533,
     "d) Las rentas vitalicias y las pensiones que tengan su origen en el trabajo personal, tales como "
     "jubilación, montepío e invalidez",
     2},
    {534, "e) El resultado de la venta no habitual de un bien inmueble"},
    {540, "f) Otras rentas inafectas"},
};

// A design gives the window's registered name, caption, frame heading, total label, parts and the
// Frm0917 member that recomputes the box these parts add up to.
constexpr DisenoDesglose kDisenoExoneradas{ventana::kFrmExoneradas,
                                           "Casilla 200 - Rentas exoneradas",
                                           "Detalle de Rentas Exoneradas",
                                           "Total Rentas Exoneradas:",
                                           kExoneradas,
                                           &Frm0917::Calcular200};

constexpr DisenoDesglose kDisenoInafectas{ventana::kFrmInafectas,
                                          "Casilla 201 - Rentas Inafectas",
                                          "Detalle de Rentas Inafectas",
                                          "Total Rentas Inafectas:",
                                          kInafectas,
                                          &Frm0917::Calcular201};

// The amounts' patterns: plain while edited, grouped when shown.
constexpr std::string_view kPlano = "#########0";
constexpr std::string_view kAgrupado = "#,###,###,##0";
// Each length is its pattern's own length, ten and thirteen: a focused box takes up to ten digits,
// and the grouped form of ten digits with three commas still fits once focus leaves.
constexpr long kLargoPlano = 10;
constexpr long kLargoAgrupado = 13;

// Geometry (twips): the wording at the left, the amounts in a column at the
// right, each row as high as its wording.
constexpr long kMargen = 120;
constexpr long kAnchoMarco = 9000;
constexpr long kIzquierdaTexto = 240;
constexpr long kAnchoTexto = 6600;
constexpr long kIzquierdaMonto = 7020;
constexpr long kAnchoMonto = 1740;
constexpr long kAltoCaja = 285;
constexpr long kAltoLinea = 195;
constexpr long kSeparacion = 120;
constexpr long kPrimeraFila = 840;
constexpr long kAnchoBoton = 1215;
constexpr long kAltoBoton = 375;

// PasaTab is handed a mutable string, so the key's name is held in a local rather than passed as a
// literal.
void PasaTab() {
  std::string tecla = "TAB";
  ModFuncionesGenerales::PasaTab(tecla);
}

Frm0917& Declaracion() { return forms::Default<Frm0917>(); }

}  // namespace

FrmDesglose::FrmDesglose(const DisenoDesglose& diseno) : Form(std::string(diseno.Nombre)), Diseno_(diseno) {
  SetCaption(diseno.Titulo);
  SetMinButton(false);
  SetMaxButton(false);

  lblTitulo.SetContainer(fraDeduccion);
  lblTitulo.Move(kIzquierdaTexto, 240, kAnchoMarco - 2 * kIzquierdaTexto, 255);
  lblTitulo.SetAlignment(forms::vbCenter);
  lblTitulo.SetFont({"MS Sans Serif", 8, true});
  lblTitulo.SetCaption(diseno.Encabezado);
  lblMonto.SetContainer(fraDeduccion);
  lblMonto.Move(kIzquierdaMonto, kPrimeraFila - 300, kAnchoMonto, 255);
  lblMonto.SetAlignment(forms::vbCenter);
  lblMonto.SetCaption("Monto");

  long y = kPrimeraFila;
  int indice = 0;
  for (const ParteDesglose& parte : diseno.Partes) {
    // A row is as high as its wording but never lower than an amount box: four lines give 4 * 195
    // = 780 twips, two give 390, and one gives 285.
    const long alto = std::max(parte.Lineas * kAltoLinea, kAltoCaja);
    // Labels and boxes get the same index as their part, so TxtMonto(i) always belongs to
    // Partes[i], and the later loops rely on this.
    forms::Label& descripcion = lblDescripcion.Add(indice);
    descripcion.SetContainer(fraDeduccion);
    descripcion.Move(kIzquierdaTexto, y, kAnchoTexto, alto);
    descripcion.SetCaption(parte.Descripcion);
    forms::TextBox& monto = TxtMonto.Add(indice);
    monto.SetContainer(fraDeduccion);
    monto.Move(kIzquierdaMonto, y, kAnchoMonto, kAltoCaja);
    monto.SetAlignment(forms::vbRightJustify);
    monto.SetMaxLength(kLargoAgrupado);
    monto.SetRefusesPaste(true);
    // Tab follows the parts from top to bottom, and CmdGrabar and cmdCancelar take the next two
    // indexes after the last part.
    monto.SetTabIndex(indice);
    y += alto + kSeparacion;
    ++indice;
  }

  lblTotal.SetContainer(fraDeduccion);
  // The label is 255 high against a 285 box; shifting it 45 twips lowers it to line up with the
  // total's text.
  lblTotal.Move(kIzquierdaTexto, y + 45, kAnchoTexto, 255);
  lblTotal.SetAlignment(forms::vbRightJustify);
  lblTotal.SetFont({"MS Sans Serif", 8, true});
  lblTotal.SetCaption(diseno.EtiquetaTotal);
  TxtTotal.SetContainer(fraDeduccion);
  TxtTotal.Move(kIzquierdaMonto, y, kAnchoMonto, kAltoCaja);
  TxtTotal.SetAlignment(forms::vbRightJustify);
  TxtTotal.SetLocked(true);
  TxtTotal.SetTabStop(false);
  // The frame ends 240 twips below the total box. With the five exonerated parts the rows end at y
  // = 840 + 780 + 390 + 390 + 975 + 285 + 5 * 120 = 4260, so the frame is 4785 high.
  const long altoMarco = y + kAltoCaja + 240;
  fraDeduccion.Move(kMargen, kMargen, kAnchoMarco, altoMarco);

  const long yBotones = kMargen + altoMarco + 180;
  // Both buttons sit flush with the frame's right edge, Aceptar one button width and a 120-twip
  // gap to the left of Cancelar.
  CmdGrabar.Move(kMargen + kAnchoMarco - 2 * kAnchoBoton - 120, yBotones, kAnchoBoton, kAltoBoton);
  CmdGrabar.SetCaption("&Aceptar");
  CmdGrabar.SetTabIndex(indice);
  cmdCancelar.Move(kMargen + kAnchoMarco - kAnchoBoton, yBotones, kAnchoBoton, kAltoBoton);
  cmdCancelar.SetCaption("&Cancelar");
  cmdCancelar.SetTabIndex(indice + 1);
  // Escape leaves as Cancelar does, the return's boxes untouched.
  cmdCancelar.SetCancel(true);
  // The window adds the frame's margins plus extra width and height for its border and title bar.
  Move(0, 0, kAnchoMarco + 2 * kMargen + 120, yBotones + kAltoBoton + 600);

  TxtMonto.On(&forms::TextBox::Change, [this](int Index) { TxtMonto_Change(Index); });
  TxtMonto.On(&forms::TextBox::GotFocus, [this](int Index) { TxtMonto_GotFocus(Index); });
  TxtMonto.On(&forms::TextBox::LostFocus, [this](int Index) { TxtMonto_LostFocus(Index); });
  TxtMonto.On(&forms::TextBox::KeyPress, [this](int Index, int& KeyAscii) { TxtMonto_KeyPress(Index, KeyAscii); });
  CmdGrabar.Click = [this] { CmdGrabar_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
}

void FrmDesglose::Form_Load() {
  const Frm0917& f = Declaracion();
  for (int i = 0; i < TxtMonto.Count(); ++i) {
    TxtMonto(i).SetText(f.txtvalor(Diseno_.Partes[static_cast<std::size_t>(i)].Casilla).Text());
  }
}

void FrmDesglose::TxtMonto_Change(int /*Index*/) {
  // The whole column is re-summed on each change, so the changed box's index is not needed.
  double total = 0;
  for (int i = 0; i < TxtMonto.Count(); ++i) {
    // A text that is no number counts nothing.
    total += vb::ParseNumber(vb::Format(vb::Variant(TxtMonto(i).Text()), kPlano)).value_or(0);
  }
  // The total is always shown grouped, since its box is locked and never takes focus to switch to
  // the plain form.
  TxtTotal.SetText(vb::Format(vb::Variant(total), kAgrupado));
}

void FrmDesglose::TxtMonto_GotFocus(int Index) {
  forms::TextBox& monto = TxtMonto(Index);
  monto.SetMaxLength(kLargoPlano);
  // The plain pattern strips the grouping so the user edits only digits, and the shorter length
  // stops a longer number from being typed.
  monto.SetText(vb::Format(vb::Variant(monto.Text()), kPlano));
}

void FrmDesglose::TxtMonto_LostFocus(int Index) {
  forms::TextBox& monto = TxtMonto(Index);
  monto.SetMaxLength(kLargoAgrupado);
  // The length is raised before the text is set, so the commas of the grouped form have room.
  monto.SetText(vb::Format(vb::Variant(monto.Text()), kAgrupado));
}

void FrmDesglose::TxtMonto_KeyPress(int /*Index*/, int& KeyAscii) {
  // Enter is handled as Tab to move to the next box. Any key the validator's number filter rejects
  // is then cleared so that it is not typed.
  if (KeyAscii == forms::vbKeyReturn) PasaTab();
  if (!Validador().FiltraNumero(KeyAscii)) KeyAscii = 0;
}

void FrmDesglose::CmdGrabar_Click() {
  Frm0917& f = Declaracion();
  // Each part back into its box of the return, as shown.
  for (int i = 0; i < TxtMonto.Count(); ++i) {
    f.txtvalor(Diseno_.Partes[static_cast<std::size_t>(i)].Casilla).SetText(TxtMonto(i).Text());
  }
  // The box's total of its parts, then the year's total income.
  (f.*Diseno_.CalcularTotal)();
  f.CalcularR();
  // The form unloads only after the return has been recalculated.
  forms::Unload(*this);
}

void FrmDesglose::cmdCancelar_Click() { forms::Unload(*this); }

FrmExoneradas::FrmExoneradas() : FrmDesglose(kDisenoExoneradas) {}

FrmInafectas::FrmInafectas() : FrmDesglose(kDisenoInafectas) {}

void RegistraDesgloses() {
  forms::WindowRegistry& ventanas = G().Ventanas;
  // Each window name is tied to a factory that opens a fresh instance of its subclass.
  ventanas.Register(ventana::kFrmExoneradas, [] { AbreNueva<FrmExoneradas>(); });
  ventanas.Register(ventana::kFrmInafectas, [] { AbreNueva<FrmInafectas>(); });
}

}  // namespace app
