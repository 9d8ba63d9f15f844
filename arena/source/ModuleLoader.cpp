#include "ModuleLoader.h"
#include <dlfcn.h>

namespace Arena
{
namespace
{
void* symbol(void* handle, const char* name, const std::string& path)
{
    dlerror();
    void* address = dlsym(handle, name);
    if (!address)
    {
        const char* why = dlerror();
        dlclose(handle);
        throw ModuleError(path + ": no " + name + (why ? std::string(" (") + why + ")" : std::string()));
    }
    return address;
}
}

ModuleLibrary::ModuleLibrary(const std::string& path)
    // Each module keeps its own copy of the host interface's globals (RTLD_LOCAL).
    : _handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!_handle)
    {
        const char* why = dlerror();
        throw ModuleError("cannot load module " + path + (why ? std::string(": ") + why : std::string()));
    }
    _gameInit = reinterpret_cast<void (*)(BWAPI::Game*)>(symbol(_handle, "gameInit", path));
    _newAIModule = reinterpret_cast<BWAPI::AIModule* (*)()>(symbol(_handle, "newAIModule", path));
}

ModuleLibrary::~ModuleLibrary() { dlclose(_handle); }
}
