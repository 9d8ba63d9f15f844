#pragma once
// Who holds one base location, as the resource depots seen there tell it.
#include <BWAPI.h>

struct BaseInfo
{
    BWAPI::Unit _resourceDepot = nullptr;   // null when no depot is known
    BWAPI::Player _owner = nullptr;         // the host's neutral player when nobody
    bool _reserved = false;
};
