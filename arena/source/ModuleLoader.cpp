#include "ModuleLoader.h"
#include <dlfcn.h>

namespace Arena
{
namespace
{
// The loader's reason for its last failure, copied before anything else may call it again.
std::string loaderError()
{
    const char* why = dlerror();
    return why ? why : "";
}

void* symbol(void* handle, const char* name, const std::string& path)
{
    dlerror();
    void* address = dlsym(handle, name);
    if (!address)
    {
        const std::string why = loaderError();
        dlclose(handle);
        throw ModuleError(path + ": not a module: no " + name + (why.empty() ? std::string() : " (" + why + ")"));
    }
    return address;
}

// A name without a folder is a file of the working directory, not a library to look up on the
// system's library path.
std::string asFilePath(const std::string& path)
{
    return path.find('/') == std::string::npos ? "./" + path : path;
}
}

ModuleLibrary::ModuleLibrary(const std::string& path)
    // Each module keeps its own copy of the host interface's globals (RTLD_LOCAL).
    : _handle(dlopen(asFilePath(path).c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (!_handle)
    {
        const std::string why = loaderError();
        throw ModuleError("cannot load module " + path + (why.empty() ? std::string() : ": " + why));
    }
    _gameInit = reinterpret_cast<void (*)(BWAPI::Game*)>(symbol(_handle, "gameInit", path));
    _newAIModule = reinterpret_cast<BWAPI::AIModule* (*)()>(symbol(_handle, "newAIModule", path));
}

ModuleLibrary::~ModuleLibrary() { dlclose(_handle); }
}
