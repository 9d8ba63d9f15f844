#pragma once
// A module library loaded with dlopen: its gameInit and newAIModule, looked up with C linkage.
// The path is a file path: a bare name is a file of the working directory, never a library found
// on the system's library path. The library stays loaded as long as this object lives; the modules
// it made must be deleted first.
#include <BWAPI/AIModule.h>
#include <stdexcept>
#include <string>

namespace Arena
{
class ModuleError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class ModuleLibrary
{
public:
    // Throws ModuleError naming the path and the loader's reason.
    explicit ModuleLibrary(const std::string& path);
    ~ModuleLibrary();
    ModuleLibrary(const ModuleLibrary&) = delete;
    ModuleLibrary& operator=(const ModuleLibrary&) = delete;

    void gameInit(BWAPI::Game* game) const { _gameInit(game); }
    BWAPI::AIModule* newAIModule() const { return _newAIModule(); }

private:
    void* _handle;
    void (*_gameInit)(BWAPI::Game*);
    BWAPI::AIModule* (*_newAIModule)();
};
}
