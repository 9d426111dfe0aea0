# Milking time at dusk: barn lanterns glow along the yard, milk cans and bottles wait on the
# cart and the shelf, the windpump turns over the patchwork rug where the workers rest. The
# chest stands between the barrels at the back.
level Farm_02
guid 0020d61b-a0df-4146-b243-d090c7e189e8
list Main
number 6
unlock 12
zone Farm
daytime Evening
filter Sepia
name en Milking Time at Dusk
name es La hora del ordeño al atardecer

# The barn with the trough, the barrels and the chest between them.
item barnA   Farm_BarnWall        at -1.6 3.3
item barnB   Farm_BarnWall        at 2.35 3.3 flip
item barrelA Farm_Barrel          at -0.3 2.6
item chest   Farm_TreasureChest   at 0.9 2.65 coins 50 tickets 1
item barrelB Farm_Barrel          at 2.1 2.6 flip
item wind    Farm_Windpump        at 4.9 2.4
item trough  Farm_Trough          at -2.7 2.5

# The lanterns along the yard, each holding a bottle.
item lampA   Farm_BarnLantern     at -3.0 0.9
item bottleL Farm_MilkBottle      on lampA 0
item lampB   Farm_BarnLantern     at 3.4 0.9 flip
item bottleM Farm_MilkBottle      on lampB 0

# The cart with the milk.
item cart    Farm_HayCart         at 0.2 0.5
item canA    Farm_MilkCan         on cart -0.7
item canB    Farm_MilkCan         on cart -0.1
item bottleC Farm_MilkBottle      on cart 0.5
item bottleD Farm_MilkBottle      on cart 0.9

# The tool shelf.
item shelf   Farm_ToolShelf       at -5.0 1.9
item waterS  Farm_WateringCan     on shelf -0.45
item basketS Farm_Basket          on shelf 0.35
item carrotS Farm_Carrot          on basketS 0
item bottleS Farm_MilkBottle      on shelf:1 0.45 0.04

# The resting spot: a rug, the hay and the scarecrow watching.
item rug     Farm_PatchRug        at 0.3 -1.7
item baleA   Farm_HayBale         at -2.6 -1.2
item baleB   Farm_HayBale         at 3.1 -1.3 flip
item crow    Farm_Scarecrow       at 5.0 -0.6
item can     Farm_MilkCan         at -4.4 -1.5
item sun     Farm_Sunflower       at -4.7 0.4
item water   Farm_WateringCan     at 1.9 -0.6

hidden Farm_MilkBottle
hidden Farm_WateringCan
fairy baleB
fairy can
fairy barrelB

snap milk coins 30 tickets 1
  text en Milk cans on the cart
  text es Lecheras en el carro
  item cart Farm_HayCart  at 0 0
  item a    Farm_MilkCan  on cart -0.7
  item b    Farm_MilkCan  on cart -0.1
end

snap lantern coins 25
  text en A bottle in the lantern light
  text es Una botella a la luz del farol
  item lamp   Farm_BarnLantern at 0 0
  item bottle Farm_MilkBottle  on lamp 0
end

snap basket coins 35 tickets 1
  text en A carrot in the basket on the shelf
  text es Una zanahoria en la cesta de la estantería
  item shelf  Farm_ToolShelf at 0 0
  item basket Farm_Basket    on shelf 0.35
  item carrot Farm_Carrot    on basket 0
end
