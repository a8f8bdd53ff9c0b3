#include "summary/TextoEnvio.h"

#include <cstdint>

#include "platform/files/TemporaryFiles.h"
#include "platform/text/Error.h"
#include "platform/text/Strings.h"
#include "summary/Compartidas.h"
#include "summary/Resumen.h"

namespace summary {
namespace {

constexpr Importe kRenta[] = {{146, "###,###,###,##0", 12}, {180, "###,###,###,##0", 12}};
constexpr Importe kTotal[] = {{598, "###,###,###,##0", 13}};

// The text's name: eight digits, from 10000000 to 99999999. The work folder
// may be shared, and a name another user could work out (from the moment
// and the process number) could be taken before the run makes it: they are
// drawn so that nobody can foresee them.
constexpr unsigned long long kPrimerNombre = 10000000;
constexpr unsigned long long kNombres = 90000000;

// Another program, or an earlier run, may own a file of the drawn name:
// it is never opened over; another name is drawn. Names nobody foresees are
// all taken only in a folder of tens of millions of files.
constexpr int kIntentos = 100;

void CreaTextoNuevo() {
  Compartidas& g = G();
  for (int intento = 1;; ++intento) {
    const std::string ruta =
        g.RutaTemporal + "\\" + std::to_string(kPrimerNombre + vb::UnforeseeableNumber(kNombres));
    try {
      g.TextoTrabajo = vb::WorkFile(ruta);
    } catch (const vb::Error& e) {
      if (e.Number() != vb::ErrFileAlreadyExists || intento == kIntentos) throw;
      continue;
    }
    g.ArchivoTexto = ruta;
    g.Archivos.Open(ruta, vb::OpenMode::Output, g.NumArchivoTexto);
    return;
  }
}

}  // namespace

void GeneraTextoEnvio(const std::string& documento) {
  Compartidas& g = G();
  g.NumArchivoTexto = g.Archivos.FreeFile();
  g.Impresion.LineaActual.clear();
  CreaTextoNuevo();
  g.Impresion.PaginaActual = 1;
  g.Impresion.ContadorLineas = 0;
  CabeceraTexto(documento);
  CuerpoTexto();
  g.Archivos.Close(g.NumArchivoTexto);
}

void CabeceraTexto(const std::string& /*documento*/) {
  Compartidas& g = G();
  g.Impresion.PosicionVertical = 0;
  g.Impresion.ContadorLineas = 1;
  ImprimeLineaTexto("DOCUMENTO      : " + g.RucDeclarante);
  ImprimeLineaTexto("RAZON SOCIAL   : " + vb::Mid(g.NombreDeclarante, 1, 20));
  ImprimeLineaTexto("FORMULARIO     : " + g.Formulario + "-QBX Renta Anual");
  ImprimeLineaTexto("PERIODO        : " + vb::Left(g.Periodo, 4));
  ImprimeLineaTexto(EsRectificatoria() ? "RECTIFICATORIA : SI" : "RECTIFICATORIA : NO");
  ImprimeLineaTexto(std::string("FORMA DE PAGO  : ") + (g.PagoEfectivo ? "EFECTIVO" : "CHEQUE"));
  if (!g.PagoEfectivo) {
    ImprimeLineaTexto("NUMERO CHEQUE  : " + g.NumeroCheque);
    ImprimeLineaTexto("BANCO          : " + vb::Mid(g.NombreBanco, 1, 20));
  }
  ImprimeLineaTexto("");
}

void CuerpoTexto() {
  Compartidas& g = G();
  std::string& linea = g.Impresion.LineaActual;
  ImprimeLineaTexto("TRIBUTO        TOTAL DEUDA   MONTO PAGO");
  linea = "Renta        ";
  AgregaImportes(kRenta);
  ImprimeLineaTexto(linea);
  linea = "TOTAL:" + vb::Space(19);
  AgregaImportes(kTotal);
  ImprimeLineaTexto(linea);
  ImprimeLineaTexto("");
  ImprimeLineaTexto("NC " + g.NumeroNC + vb::Space(2) + "Fec.Generación: " + FechaHoy());
}

void ImprimeLineaTexto(const std::string& texto) {
  Compartidas& g = G();
  common::EstadoImpresion& e = g.Impresion;
  g.Archivos.Print(g.NumArchivoTexto, vb::Trim(texto).empty() ? std::string(" ") : texto);
  e.ContadorLineas = static_cast<std::int16_t>(e.ContadorLineas + 1);
  if (e.ContadorLineas >= e.LineasPorPagina()) {
    e.ContadorLineas = 0;
    e.PaginaActual = static_cast<std::int16_t>(e.PaginaActual + 1);
    g.Archivos.Print(g.NumArchivoTexto, vb::Chr(15));
  }
}

}  // namespace summary
