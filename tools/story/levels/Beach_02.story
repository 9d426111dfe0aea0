# The shore at dusk: lanterns light the path between towels and parasols, a driftwood shelf
# holds the day's finds, a row of sandcastles stands by the rocks. The chest sits hidden
# behind the big rock.
level Beach_02
guid 2a2f0a41-73bd-4bd9-8332-ada12f8303aa
list Main
number 4
unlock 6
zone Beach
daytime Evening
filter Warm
name en Lanterns on the Shore
name es Farolillos en la orilla

# The driftwood shelf with the day's finds.
item shelf   Beach_DriftwoodShelf at -4.4 1.6
item conchS  Beach_Conch          on shelf -0.5
item drinkS  Beach_CoconutDrink   on shelf 0.05
item iceS    Beach_IceCream       on shelf 0.5
item bucketS Beach_SandBucket     on shelf:1 -0.4 0.04
item conchT  Beach_Conch          on shelf:1 0.4 0.04

# Two huts at the back with the rock and the chest behind it.
item hutA    Beach_HutWall        at -0.6 3.4
item hutB    Beach_HutWall        at 3.4 3.4 flip
item rock    Beach_SeaRock        at 1.6 2.1
item chest   Beach_TreasureChest  at 2.5 2.45 coins 40 tickets 1

# The lantern path.
item lampA   Beach_Lantern        at -2.2 0.6
item drinkL  Beach_CoconutDrink   on lampA 0
item lampB   Beach_Lantern        at 1.4 0.2
item conchL  Beach_Conch          on lampB 0
item lampC   Beach_Lantern        at 4.8 0.8 flip

# Towels and parasols.
item towelA  Beach_Towel          at -0.4 -1.0
item parasolA Beach_Parasol       at -0.1 -0.2
item towelB  Beach_Towel          at 3.4 -1.2
item parasolB Beach_Parasol       at 3.7 -0.4 flip
item cool    Beach_CoolBox        at 5.4 -0.9
item iceC    Beach_IceCream       on cool -0.15

# The sandcastles by the water's edge.
item castleA Beach_Sandcastle     at -4.4 -1.5
item castleB Beach_Sandcastle     at -2.9 -1.9
item flag    Beach_Flag           at -3.7 -0.9
item drift   Beach_Driftwood      at 1.4 -2.0
item palm    Beach_PalmSprout     at 5.7 2.0

hidden Beach_CoconutDrink
hidden Beach_Flag
fairy drift
fairy palm
fairy castleB

snap lantern coins 25 tickets 1
  text en A shell in the lantern light
  text es Una caracola a la luz del farolillo
  item lamp  Beach_Lantern at 0 0
  item conch Beach_Conch   on lamp 0
end

snap shade coins 30 tickets 1
  text en A towel in the parasol's shade
  text es Una toalla a la sombra de la sombrilla
  item towel   Beach_Towel   at 0 0
  item parasol Beach_Parasol at 0.3 0.8
end

snap cool coins 30 tickets 1
  text en An ice cream kept cool
  text es Un helado bien fresquito
  item box Beach_CoolBox  at 0 0
  item ice Beach_IceCream on box -0.15
end
