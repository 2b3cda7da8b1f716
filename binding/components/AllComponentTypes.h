#pragma once
// Names every component type of every library for content, with its template fields,
// through each library's own entry (its ComponentTypes.h), and every data asset kind the
// libraries read from bundles. It sits above all the libraries because it must link
// them all; the client calls it before the first level loads, and so may any test or
// tool that reads levels and templates. Idempotent.

namespace Game {

void RegisterAllComponentTypes();
void RegisterAllDataAssetTypes();

}  // namespace Game
