//===- RecorreMuestra.h - KR917's windows shown over the installed sample -===//
#pragma once

#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

#include "kr917/Capturas.h"
#include "tests/support/BaseInstalada.h"
#include "tests/support/SampleFixture.h"
#include "tests/support/TestSupport.h"

namespace kr917 {

/// Shows each window in each state its pictures show, over a copy of the
/// installed sample, to `mira`; every window must show.
inline void RecorreMuestra(const std::function<void(const qtui::Shot&, QWidget&)>& mira) {
  ASSERT_FALSE(kr::testing::BaseInstalada().empty()) << "LUD917 did not install the form's tables";
  kr::testing::SampleInstallation instalacion;
  kr::testing::CopiaBaseInstalada(instalacion.Layout().Database);
  kr::testing::TempFolder bloqueo;
  int vistas = 0;
  const int fallidas = RecorreVentanas(bloqueo.Path(), [&](const qtui::Shot& captura, QWidget& ventana) {
    ++vistas;
    mira(captura, ventana);
    return true;
  });
  EXPECT_EQ(fallidas, 0) << "windows not shown";
  EXPECT_GT(vistas, 0);
}

}  // namespace kr917
