// qel: the game's runner. A window when there is a display, --headless without.
#include "app/Runner.h"

int main(int argc, char** argv) { return qel::app::Main(argc, argv); }
