#include "demoapp.h"

int main() {
  return orvalith::demo::rundemo();
}
