//===- bench_archivos.cpp - A whole-file write in a crowded shared folder -===//
//
// A write of a whole file in one of the programs' folders first clears away
// the temporaries that dead runs left there, which means listing the folder.
// Another user may fill a shared folder with names of the temporaries' form:
// the write must then cost no more than with as many plain names. Each
// folder holds 200,000 names, plain or of that form (another user's when the
// benchmark runs as root, else a running process's), and the floor is the
// listing of the folder. The last lines give the times and the ratios.
//
//===----------------------------------------------------------------------===//
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/BenchReport.h"
#include "bench/CarpetaTemporal.h"
#include "platform/files/WholeFile.h"

namespace {

constexpr int kNombres = 200000;

// The number of a process that has just ended.
pid_t Terminado() {
  const pid_t hijo = ::fork();
  if (hijo == 0) ::_exit(0);
  ::waitpid(hijo, nullptr, 0);
  return hijo;
}

// A folder of kNombres empty files named by `nombre`, given to `dueno` when
// the benchmark may (root); kept for every benchmark of the run.
class Carpeta {
 public:
  template <typename Nombre>
  Carpeta(const char* que, Nombre nombre, uid_t dueno) : Carpeta_(que) {
    for (int n = 0; n < kNombres; ++n) {
      const std::string ruta = Carpeta_ / nombre(n);
      const int fd = ::open(ruta.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
      if (fd < 0 || (::geteuid() == 0 && ::fchown(fd, dueno, static_cast<gid_t>(-1)) != 0)) {
        std::perror(ruta.c_str());
        std::abort();
      }
      ::close(fd);
    }
  }
  const std::string& Ruta() const { return Carpeta_.Ruta(); }

 private:
  kr::bench::CarpetaTemporal Carpeta_;
};

const Carpeta& Simples() {
  static const Carpeta carpeta("simples", [](int n) { return "nombre" + std::to_string(n); }, ::geteuid());
  return carpeta;
}

// Names of the temporaries' form, each of a process that is gone when the
// benchmark runs as root (and the files another user's), else of process 1,
// which runs: either way a write there removes none of them.
const Carpeta& Ajenos() {
  static const std::string proceso = std::to_string(::geteuid() == 0 ? Terminado() : 1);
  static const Carpeta carpeta(
      "ajenos", [](int n) { return ".ajeno" + std::to_string(n) + ".kr917-" + proceso + "-0.tmp"; }, 65534);
  return carpeta;
}

void Escritura(benchmark::State& state, const Carpeta& carpeta) {
  const std::string ruta = carpeta.Ruta() + "\\INFORME.PRN";
  for (auto _ : state) vb::WriteFileAtomically(ruta, "informe");
}

void Listado(benchmark::State& state, const Carpeta& carpeta) {
  for (auto _ : state) {
    DIR* dir = ::opendir(carpeta.Ruta().c_str());
    long nombres = 0;
    while (::readdir(dir) != nullptr) ++nombres;
    ::closedir(dir);
    benchmark::DoNotOptimize(nombres);
  }
}

void EscrituraSimples(benchmark::State& state) { Escritura(state, Simples()); }
void EscrituraAjenos(benchmark::State& state) { Escritura(state, Ajenos()); }
void ListadoSimples(benchmark::State& state) { Listado(state, Simples()); }
void ListadoAjenos(benchmark::State& state) { Listado(state, Ajenos()); }

BENCHMARK(EscrituraSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(EscrituraAjenos)->Unit(benchmark::kMillisecond);
BENCHMARK(ListadoSimples)->Unit(benchmark::kMillisecond);
BENCHMARK(ListadoAjenos)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kr::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::printf("Write among %d plain names: %s ms; ratio write/listing: %s\n", kNombres,
              kr::bench::Fixed(reporter.Times["EscrituraSimples"], 1).c_str(),
              kr::bench::Ratio(reporter, "EscrituraSimples", "ListadoSimples").c_str());
  std::printf("Write among %d temporary-like names of another user: %s ms; ratio write/listing: %s\n", kNombres,
              kr::bench::Fixed(reporter.Times["EscrituraAjenos"], 1).c_str(),
              kr::bench::Ratio(reporter, "EscrituraAjenos", "ListadoAjenos").c_str());
  std::printf("ratio write among temporary-like names / among plain names: %s\n",
              kr::bench::Ratio(reporter, "EscrituraAjenos", "EscrituraSimples").c_str());
  return 0;
}
