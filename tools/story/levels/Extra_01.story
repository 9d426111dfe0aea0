# A night party in the woods: a ring of mushrooms around a stump, a long table with the tea
# things, lamps all round. The fairies hide under the rock, the fern and the pumpkin; the
# chest stands in the dark beside the bookshelf.
level Extra_01
guid 33cbfb90-5b53-427e-82ce-330cfa1152e5
list Extras
number 1
unlock 3
zone Forest
daytime Night
name en The Moonlit Tea Party
name es La merienda a la luz de la luna

# The tea table with two trays.
item table   Forest_WoodenTable   at -0.6 0.7
item trayA   Forest_Tray          on table -0.6
item cupA    Forest_Teacup        on trayA -0.25
item cupB    Forest_Teacup        on trayA 0.25
item trayB   Forest_Tray          on table 0.65
item jarT    Forest_AcornJar      on trayB -0.2
item cupC    Forest_Teacup        on trayB 0.25

# The mushroom ring around the old stump.
item stump   Forest_TreeStump     at 3.6 0.3
item ringA   Forest_Mushroom      at 2.7 0.9
item ringB   Forest_Mushroom      at 3.6 1.05
item ringC   Forest_Mushroom      at 4.5 0.85 flip
item ringD   Forest_Mushroom      at 2.6 -0.05 flip
item ringE   Forest_Mushroom      at 4.6 -0.1

# Lamps around the party.
item lampA   Forest_Lamppost      at -2.6 -0.3
item cupL    Forest_Teacup        on lampA 0
item lampB   Forest_Lamppost      at 2.0 1.9
item lampC   Forest_Lamppost      at 1.3 -1.2 flip
item jarL    Forest_AcornJar      on lampC 0

# The bookshelf at the back with the chest below it.
item shelf   Forest_Bookshelf     at -4.3 2.0
item jarS    Forest_AcornJar      on shelf -0.4
item potS    Forest_Flowerpot     on shelf 0.35
item chest   Forest_TreasureChest at -2.3 2.05 coins 50 tickets 2

# The dark edges of the glade.
item rock    Forest_MossyRock     at -4.5 -1.2
item fern    Forest_Fern          at -1.1 -1.5
item pin     Forest_Pinwheel      at 0.2 -0.7
item pumpkin Forest_GiantPumpkin  at 4.9 -1.5 flip
item wall    Forest_GardenWall    at 0.6 3.3

hidden Forest_Teacup
hidden Forest_Pinwheel
fairy rock
fairy fern
fairy pumpkin

snap ring coins 30 tickets 1
  text en A fairy ring round the stump
  text es Un corro de setas junto al tocón
  item stump Forest_TreeStump at 0 0
  item a     Forest_Mushroom  at -0.9 0.4
  item b     Forest_Mushroom  at 0.9 0.4
  item c     Forest_Mushroom  at 0 0.75
end

snap trays coins 30 tickets 1
  text en Two trays set for the party
  text es Dos bandejas listas para la fiesta
  item table Forest_WoodenTable at 0 0
  item a     Forest_Tray        on table -0.6
  item b     Forest_Tray        on table 0.65
  item cup   Forest_Teacup      on a 0
end
