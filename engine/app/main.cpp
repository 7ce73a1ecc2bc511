/*
 * Stores the arguments first, because runEngine and every mode read them.
 */
#include "engine/app/dispatch.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  krv::platform::setProcessArguments(argc, argv);
  return halvex::runEngine();
}
