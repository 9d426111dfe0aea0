# The first level: a tea picnic laid out in a sunny clearing. Few items, all in plain sight:
# the mushrooms stand in the grass, the fairy hides under the fern beside the table, and the
# snap is the tray already set on the table, so every goal is found by looking and lifting.
level Forest_01
guid bfcb17b0-e5d4-46b9-83b0-35ed41622e0a
list Main
number 1
unlock 0
zone Forest
daytime Day
name en A Picnic in the Clearing
name es Un pícnic en el claro

# The picnic table in the middle, the tea tray on it.
item table   Forest_WoodenTable   at 0 0.6
item tray    Forest_Tray          on table -0.55
item cupA    Forest_Teacup        on tray -0.25
item cupB    Forest_Teacup        on tray 0.25
item jar     Forest_AcornJar      on table 0.8
item rug     Forest_LeafRug       at 0 -1.0

# The edge of the clearing: an old stump, a fern, two mushrooms in the grass.
item stump   Forest_TreeStump     at -3.4 1.3
item shroomA Forest_Mushroom      at -2.4 0.7
item pot     Forest_Flowerpot     at -3.1 -0.9
item fern    Forest_Fern          at 2.9 1.2
item shroomB Forest_Mushroom      at 3.8 0.6 flip

# The chest waits in the grass by the path.
item chest   Forest_TreasureChest at 3.2 -1.1 coins 30 tickets 1

hidden Forest_Mushroom
fairy fern

snap tea coins 20 tickets 1
  text en Tea for two on a tray
  text es Té para dos en una bandeja
  item tray Forest_Tray   at 0 0
  item a    Forest_Teacup on tray -0.25
  item b    Forest_Teacup on tray 0.25
end
