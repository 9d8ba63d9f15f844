// A shared library that is not a module: it exports no gameInit and no newAIModule.
extern "C" int notAModule() { return 1; }
