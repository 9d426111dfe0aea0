# Evening in an old walled garden: two lampposts light the path, a bookshelf stands against
# the wall with jars and cups on it, and the pumpkins grow by the stones. The chest is tucked
# away behind the big pumpkin.
level Forest_02
guid 5d2f43c9-86db-4879-9569-ea247e0e6b48
list Main
number 2
unlock 2
zone Forest
daytime Evening
filter Dusk
name en The Walled Garden at Dusk
name es El jardín amurallado al anochecer

# The garden wall at the back.
item wallA   Forest_GardenWall    at -1.2 2.6
item wallB   Forest_GardenWall    at 2.75 2.6 flip

# The bookshelf against the wall: jars and a cup on top, a fern and a mushroom below.
item shelf   Forest_Bookshelf     at -4.6 1.0
item jarA    Forest_AcornJar      on shelf -0.55
item cupS    Forest_Teacup        on shelf 0.05
item jarB    Forest_AcornJar      on shelf 0.55
item fernS   Forest_Fern          on shelf:1 -0.4 -0.04
item shroomS Forest_Mushroom      on shelf:1 0.45 -0.04

# The pumpkin patch and the chest behind the big one.
item pumpkin Forest_GiantPumpkin  at 0.3 1.4
item chest   Forest_TreasureChest at 1.1 1.9 coins 40 tickets 1
item pumpkinB Forest_GiantPumpkin at 4.5 1.1 flip
item shroomP Forest_Mushroom      at -0.5 1.2

# The path with its lamps; each lamp holds a jar.
item lampA   Forest_Lamppost      at -2.0 0.0
item jarL    Forest_AcornJar      on lampA 0
item lampB   Forest_Lamppost      at 2.4 0.0
item jarM    Forest_AcornJar      on lampB 0

# The front of the garden.
item pin     Forest_Pinwheel      at -0.4 -0.9
item pot     Forest_Flowerpot     at -3.2 -1.0
item stump   Forest_TreeStump     at 0.9 -1.5
item rock    Forest_MossyRock     at 4.0 -1.1 flip

hidden Forest_AcornJar
hidden Forest_Mushroom
fairy rock
fairy pumpkinB

snap lantern coins 20 tickets 1
  text en A jar in the lamplight
  text es Un tarro a la luz del farol
  item lamp Forest_Lamppost at 0 0
  item jar  Forest_AcornJar on lamp 0
end

snap shelf coins 25
  text en Tea and acorns on the shelf
  text es Té y bellotas en la estantería
  item shelf Forest_Bookshelf at 0 0
  item cup   Forest_Teacup    on shelf -0.3
  item jar   Forest_AcornJar  on shelf 0.3
end

snap pumpkin coins 25 tickets 1
  text en A mushroom by the big pumpkin
  text es Una seta junto a la calabaza gigante
  item pumpkin Forest_GiantPumpkin at 0 0
  item shroom  Forest_Mushroom     at -0.8 -0.2
end
