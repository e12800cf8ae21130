# The program's folders in layers, lowest first. Code in a folder may include its own group and the groups of
# lower layers, never a group beside it or above it, so no cycle can run between the libraries made of them.
# One entry per layer; groups within a layer are separated by "|", the folders of one group by "+". A file
# belongs to the group of the longest folder (or file) that starts its path.
set(CALCORA_LAYERS
  "core"
  "core/ui"
  "platform"
  "ground+treeview+resources|plugin"
  "printing|libraries|tools"
  "workspace/sheet"
  "workspace+workspace/sheet/window"
  "workspace/main.cpp")
