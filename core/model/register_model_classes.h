#pragma once
// Registers the model's stored classes with the object store: TGcOb, TAppAttob, TPartOb, TGGOb, THZOb,
// TSectionOb, TDEOb, TSecNode, TSubNode, TNodeOb. Call once at start (again is harmless).

void RegisterModelClasses();
