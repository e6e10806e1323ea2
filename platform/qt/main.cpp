// The program's entry point: everything happens in the application object.
#include "platform/wnd.h"

int main(int argc, char** argv) { return AfxWinMain(argc, argv); }
