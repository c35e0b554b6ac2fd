#include "demoapp.h"

int main() {
  return orvalith::demo::run_demo();
}
