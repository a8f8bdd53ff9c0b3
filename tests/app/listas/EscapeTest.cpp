// Escape in the lists and lookups: wherever the focus is, it leaves the
// window as its Salir does, and keeps nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/ventanas/FrmConsTasas.h"
#include "app/ventanas/Ventanas.h"
#include "tests/app/listas/ListasFixture.h"

namespace app::testing {
namespace {

TEST_F(Listas, EscapeLeavesEachListAndLookupAsSalirDoes) {
  struct Caso {
    const char* Como;
    const char* Ventana;
    std::function<void()> Abre;
  };
  auto menu = [this](forms::Menu MDIFrm::*comando) {
    return [this, comando] { User.ChooseMenu(Principal().*comando); };
  };
  const Caso casos[] = {
      {"Modificar", "frmModFor", menu(&MDIFrm::mnuModificar)},
      {"Eliminar", "frmModFor", menu(&MDIFrm::mnuEliminar)},
      {"Eliminar enviadas", "frmModFor", menu(&MDIFrm::mnuEliminarE)},
      {"Registrar número de orden", "frmAbrirEnv", menu(&MDIFrm::mnuRegistrar)},
      {"Codigos de profesión", "frmBancos", menu(&MDIFrm::mnuPro)},
      {"Bancos", "frmBancos", menu(&MDIFrm::mnuBancos)},
      {"Consulta de UIT", "frmBancos", menu(&MDIFrm::mnuUit)},
      {"Tasas vigentes", "FrmConsTasas", [] { AbreNueva<FrmConsTasas>(); }},
  };
  // Every return's rows, saved and sent.
  auto guardadas = [this] {
    std::vector<std::string> cuentas;
    for (const char* tabla : {"CAB", "DET", "F0917PATRIM", "HCAB", "HDET", "HF0917PATRIM"}) {
      cuentas.push_back(tabla + std::string(" ") + Filas(std::string("SELECT COUNT(*) FROM ") + tabla).at(0));
    }
    return cuentas;
  };
  const std::vector<std::string> antes = guardadas();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.Como);
    // The window must be gone when its step ends, or the scripted user fails the test.
    User.ExpectModal(c.Ventana, [&](forms::Form& f) {
      EXPECT_NE(f.ActiveControl(), nullptr);
      User.Press(forms::vbKeyEscape);
      EXPECT_FALSE(f.Loaded());
    });
    c.Abre();
    User.VerifyDone();
    EXPECT_FALSE(G().ModoRegistro);
    EXPECT_EQ(guardadas(), antes);
  }
  EXPECT_TRUE(User.Messages().empty());
}

}  // namespace
}  // namespace app::testing
