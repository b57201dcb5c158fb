// Converts its argument to an int. With float-cast-overflow checking on, 1e300 stops the program;
// without it the conversion silently yields some value and the program exits 0.
#include <cstdlib>

int main(int argc, char** argv) {
  const double value = argc > 1 ? std::strtod(argv[1], nullptr) : 0.0;
  volatile int converted = static_cast<int>(value);
  (void)converted;
  return 0;
}
