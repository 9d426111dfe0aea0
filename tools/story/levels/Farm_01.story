# The farmyard in the morning: the red barn, a hay cart loaded with a breakfast basket and a
# milk can, hay bales stacked by the fence line, a scarecrow among the sunflowers. The carrots
# to find are in the basket, on the shelf and in the grass; the chest hides behind the bales.
level Farm_01
guid c3ddccb8-b510-437b-a278-3747a86bc6dd
list Main
number 5
unlock 9
zone Farm
daytime Day
name en The Farmyard
name es El corral

# The barn at the back with barrels and the water trough against it.
item barnA   Farm_BarnWall        at -0.9 2.9
item barnB   Farm_BarnWall        at 3.05 2.9 flip
item barrelA Farm_Barrel          at -2.4 2.3
item barrelB Farm_Barrel          at 4.4 2.3 flip
item trough  Farm_Trough          at 1.0 2.3

# The hay cart with the morning's load.
item cart    Farm_HayCart         at 0.4 0.6
item basket  Farm_Basket          on cart -0.6
item carrotA Farm_Carrot          on basket -0.18
item bottleB Farm_MilkBottle      on basket 0.3
item can     Farm_MilkCan         on cart 0.75

# The tool shelf by the barn door.
item shelf   Farm_ToolShelf       at -4.4 1.2
item bottleS Farm_MilkBottle      on shelf -0.5
item waterS  Farm_WateringCan     on shelf 0.3
item carrotS Farm_Carrot          on shelf:1 -0.35 0.04

# The hay bales with the chest tucked behind them.
item chest   Farm_TreasureChest   at 3.4 0.35 coins 40 tickets 1
item baleA   Farm_HayBale         at 2.9 -0.5
item baleB   Farm_HayBale         at 4.4 -0.3 flip

# The scarecrow in the sunflowers, at the front.
item crow    Farm_Scarecrow       at -2.9 -1.0
item sunA    Farm_Sunflower       at -4.1 -0.6
item sunB    Farm_Sunflower       at -1.8 -1.7 flip
item carrotG Farm_Carrot          at -0.4 -1.4
item water   Farm_WateringCan     at 1.2 -1.6

hidden Farm_Carrot
fairy baleA
fairy barrelA

snap basket coins 25 tickets 1
  text en Breakfast in the basket
  text es El desayuno en la cesta
  item basket Farm_Basket     at 0 0
  item carrot Farm_Carrot     on basket -0.18
  item bottle Farm_MilkBottle on basket 0.3
end
