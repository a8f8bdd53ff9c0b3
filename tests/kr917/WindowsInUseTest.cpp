// Every window KR917 shows, in the states its pictures show it, as a user
// handles it: each keeps the size it has, so no desktop offers to change
// it; Escape leaves those whose way out keeps nothing (a list dropped down
// is closed first, the window staying) and no other; the lookups show their
// short columns with no sideways bar.
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/kr917/RecorreMuestra.h"

namespace kr917 {
namespace {

std::string Texto(QSize size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

TEST(KR917InUse, EveryWindowKeepsItsSize) {
  RecorreMuestra([](const qtui::Shot& captura, QWidget& ventana) {
    SCOPED_TRACE(captura.Name);
    EXPECT_EQ(Texto(ventana.minimumSize()), Texto(ventana.size())) << "its least size";
    EXPECT_EQ(Texto(ventana.maximumSize()), Texto(ventana.size())) << "its greatest size";
  });
}

// The pictures of the windows whose Salir, Cancelar or only Aceptar closes
// them keeping nothing; the main window and the return form (whose Salir
// asks whether to save) stay.
const std::set<std::string> kSeVan = {
    "kr917-acercade",
    "kr917-modificar",
    "kr917-eliminar-enviadas",
    "kr917-registrar-orden",
    "kr917-profesiones",
    "kr917-bancos",
    "kr917-uit",
    "kr917-tasas",
    "kr917-imprimir",
    "kr917-imprimir-enviadas",
    "kr917-vista-previa",
    "kr917-rango-paginas",
    "kr917-inconsistencias",
    "kr917-adicional-cuentas",
    "kr917-adicional-instrumentos",
    "kr917-adicional-prestamos",
    "kr917-adicional-enviada",
    "kr917-exoneradas",
    "kr917-adicional-fila-cuentas",
    "kr917-adicional-fila-instrumentos",
    "kr917-adicional-fila-ventas-predios",
    "kr917-adicional-fila-prestamos",
    "kr917-inafectas",
};

TEST(KR917InUse, EscapeLeavesTheWindowsThatKeepNothing) {
  int listas = 0;
  RecorreMuestra([&](const qtui::Shot& captura, QWidget& ventana) {
    SCOPED_TRACE(captura.Name);
    // A key goes where the window's focus is.
    auto escape = [&](QWidget* a) {
      QTest::keyClick(a != nullptr ? a : &ventana, Qt::Key_Escape);
      QApplication::processEvents();
    };
    // A list dropped down takes Escape for itself: it closes, the window stays.
    for (QComboBox* lista : ventana.findChildren<QComboBox*>()) {
      if (!lista->isVisible() || !lista->isEnabled()) continue;
      lista->showPopup();
      QWidget* abierta = QApplication::activePopupWidget();
      if (abierta == nullptr) {
        ADD_FAILURE() << lista->objectName().toStdString() << " did not drop down";
        continue;
      }
      ++listas;
      escape(abierta);
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << lista->objectName().toStdString() << " stayed open";
      EXPECT_TRUE(ventana.isVisible()) << "Escape in the list " << lista->objectName().toStdString();
    }
    escape(ventana.focusWidget());
    EXPECT_EQ(ventana.isVisible(), kSeVan.count(captura.Name) == 0)
        << (ventana.isVisible() ? "Escape left it open" : "Escape closed it");
  });
  EXPECT_GT(listas, 0);
}

TEST(KR917InUse, TheLookupsShowNoSidewaysBar) {
  const std::set<std::string> consultas = {"kr917-profesiones", "kr917-bancos", "kr917-uit"};
  std::set<std::string> vistas;
  RecorreMuestra([&](const qtui::Shot& captura, QWidget& ventana) {
    if (consultas.count(captura.Name) == 0) return;
    SCOPED_TRACE(captura.Name);
    vistas.insert(captura.Name);
    auto* rejilla = ventana.findChild<QTableView*>(QStringLiteral("grdBancos"));
    ASSERT_NE(rejilla, nullptr);
    EXPECT_FALSE(rejilla->horizontalScrollBar()->isVisible());
    const int fin = rejilla->columnViewportPosition(1) + rejilla->columnWidth(1);
    EXPECT_LE(fin, rejilla->viewport()->width()) << "the last column ends past the grid's edge";
  });
  EXPECT_EQ(vistas, consultas);
}

}  // namespace
}  // namespace kr917
