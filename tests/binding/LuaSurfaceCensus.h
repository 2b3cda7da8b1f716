#pragma once
// The Lua surface the scripts are written against: every exposed class, static library
// and enumeration with its kind and base, every member with its kind, and the Lua
// constructor of every callback type. LuaSurfaceCensusTest holds the live registry to it.

namespace Census {

enum class Kind { Class, StaticLibrary, Enumeration };
// ReadOnly and ReadWrite are variables; an enumeration's members are read-only statics.
enum class Member { Function, ReadOnly, ReadWrite, Event };

struct CensusClass {
  const char* path;  // dotted Lua name
  Kind kind;
  const char* base;  // dotted Lua name of the base class, "" for none
};

struct CensusMember {
  const char* owner;  // dotted Lua name of the class
  const char* name;
  Member kind;
  bool isStatic;  // called or read on the class, without an object
};

#include "tests/binding/LuaSurfaceCensus.inc"

}  // namespace Census
